#include "RO/Copier.h"
#include "tests/RO/EngineTest.h"

namespace {

/// The source has a device with two reports that look alike, at a location; the destination has other keys.
class Copier : public EngineTest {
protected:
    Copier() {
        const auto location = Db().CreateRecord(kLocation);
        location->Set("LOCATION_NAME", "Halle");
        fDevice = NewDevice("G-1");
        fDevice->Set("SERIAL_NO", "S");
        fDevice->Set("LOCATION_ID", location->GetId());
        NewReport(*fDevice, {"a", "b"})->Save();
        NewReport(*fDevice, {"c"})->Save();
        NewDevice("G-2")->Save();
        Target().SetGeneratorValue(0, 50000);
    }

    RO::ADatabase& Target() { return SecondDb(); }
    Variant InTarget(const QString& select) { return Target().Connection().SelectValue("select " + select); }

    RO::CRecordPtr fDevice;
};

TEST_F(Copier, CopiesWhatIsReferredToAndOwnedAndNothingTwice) {
    for (const bool overwrite : {false, false, true}) {
        RO::CDbToDbDataCopier(Db(), Target(), kDevice, "DEV_NO = 'G-1'", {}, overwrite).Execute();
        EXPECT_EQ(InTarget("list(DEV_NO || L_LOCATION) from C_DEVICE where DEV_ID > 50000"), "G-1Halle");
        EXPECT_EQ(InTarget("count(*) from TEST_REPORT"), 2);
        EXPECT_EQ(InTarget("count(*) from LOCATION"), 2);
        EXPECT_THAT(Results(Target()), ElementsAre("1 a a", "2 b b", "1 c c"));
    }
}

TEST_F(Copier, KindsDifferInWhatTheyDoToATwin) {
    Target().Connection().Execute("insert into DEVICE (DEV_NO, SERIAL_NO) values ('G-1', 'own')");
    const auto twin = [&] {
        return InTarget("SERIAL_NO || coalesce(L_LOCATION, '') from C_DEVICE where DEV_NO = 'G-1'");
    };
    RO::CDbToDbDataCopier(Db(), Target(), kDevice, {}, {}, false).Execute();
    EXPECT_EQ(twin(), "own");
    RO::CDbToDbDataComplementaryCopier(Db(), Target(), kDevice, {}, {}).Execute();
    EXPECT_EQ(twin(), "ownHalle");
    EXPECT_EQ(InTarget("count(*) from TEST_REPORT"), 2);
    RO::CDbToDbDataCopier(Db(), Target(), kDevice, {}, {}, true).Execute();
    EXPECT_EQ(twin(), "SHalle");
}

TEST_F(Copier, ACancelledCopyChangesNothing) {
    RO::CDbToDbArchivist archivist(Db(), Target(), kReport, {}, {});
    archivist.RemovesFromSource = true;
    archivist.OnProgress = [](int done, int total) { return done < total - 1; };
    EXPECT_THROW(archivist.Execute(), EAbort);
    EXPECT_EQ(InTarget("count(*) from DEVICE"), 0);
    EXPECT_EQ(Count("TEST_REPORT"), 2);
    EXPECT_THROW(RO::CDbToDbDataCopier(Db(), Db(), kDevice, {}, {}, true).Execute(), EDatabaseError);
}

TEST_F(Copier, TheArchivistRemovesOnlyWhatIsWhollyArchived) {
    struct CLeavesOutAResult : RO::CDbToDbArchivist {
        using CDbToDbArchivist::CDbToDbArchivist;
        RO::CRecordPtr DoCopyRecord(RO::ARecord& source) override {
            const bool leaveOut = source.getClassNo() == kResult && source.Get("DSCR") == "c";
            return leaveOut ? nullptr : CDbToDbArchivist::DoCopyRecord(source);
        }
    } partial(Db(), Target(), kReport, {}, {});
    partial.RemovesFromSource = true;
    partial.Execute();
    EXPECT_THAT(Results(), ElementsAre("1 c c"));
    EXPECT_EQ(InTarget("ARCHIVE_ID from DEVICE where ARCHIVE_INS_TIMESTAMP is not null"), fDevice->GetId());

    // The report that stayed finds its own copy, and not the one that looks like it.
    RO::CDbToDbArchivist(Db(), Target(), kReport, {}, {}).Execute();
    EXPECT_THAT(Results(Target()), ElementsAre("1 a a", "2 b b", "1 c c"));
    EXPECT_EQ(Count("TEST_REPORT"), 1);
}

} // namespace
