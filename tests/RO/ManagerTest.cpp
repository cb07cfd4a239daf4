#include "tests/RO/EngineTest.h"

#include "BTL/CVariant.h"

namespace {

using Manager = EngineTest;

int ClassWithoutTable(const RO::CObjectDefs& def) {
    for (int classNo = 0; classNo < def.getCount(); ++classNo)
        if (!def.Find(classNo))
            return classNo;
    throw std::logic_error("Every class has a table.");
}

TEST_F(Manager, OfARecordClassFindsAndMakesItsRecordsAndAnswersNullForWhatIsNotThere) {
    RO::CRecordManager* devices = Db().GetRecordManager(kDevice);
    ASSERT_NE(devices, nullptr);
    EXPECT_EQ(devices->getClassNo(), kDevice);
    EXPECT_TRUE(devices->IsRecordManager());
    EXPECT_EQ(Db().FindRecordManager("device"), devices);
    for (const int classNo : {int(kReports), -1, ClassWithoutTable(Db().Def()), Db().Def().getCount()})
        EXPECT_EQ(Db().GetRecordManager(classNo), nullptr) << classNo;
    EXPECT_EQ(Db().FindRecordManager("NO_SUCH_TABLE"), nullptr);
    EXPECT_EQ(Db().FindRecordManager(Db().Def().getItem(kResults).TableName), Db().GetRecordManager(kResult));

    const RO::CRecordPtr drawn = devices->NewRecord();
    EXPECT_TRUE(drawn->getIsNew());
    EXPECT_NE(drawn->GetId(), 0);
    EXPECT_EQ(drawn->Get("USER_STATUS"), "A");
    const RO::CRecordPtr bare = devices->NewRecord(drawn->GetId() + 1000, false);
    EXPECT_EQ(bare->GetId(), drawn->GetId() + 1000);
    EXPECT_TRUE(bare->Get("USER_STATUS").IsNull());

    EXPECT_EQ(devices->GetRecord(drawn->GetId()), nullptr) << "Not saved yet.";
    drawn->Set("DEV_NO", "G-1");
    drawn->Save();
    EXPECT_EQ(devices->GetRecord(drawn->GetId()), drawn);
    const UTL::CVariant passedId(drawn->GetId());
    EXPECT_EQ(devices->GetRecord(RO::CKey(1, &passedId)), drawn);
    EXPECT_EQ(&drawn->getManager(), devices);
    EXPECT_EQ(Db().GetRecord(kDevice, drawn->GetId()), drawn);

    Sql().Execute("delete from DEVICE");
    EXPECT_EQ(devices->GetRecord(drawn->GetId()), nullptr);
    EXPECT_THROW(devices->GetRecord(RO::CKey{Variant("keine Zahl")}), EConvertError);
    EXPECT_THROW(devices->GetRecord(RO::CKey{Variant(1), Variant(2)}), EDatabaseError);
    Sql().Disconnect();
    EXPECT_THROW(devices->GetRecord(drawn->GetId()), EDatabaseError);
}

TEST_F(Manager, OfAContainerAnswersTheContainersClass) {
    const auto device = Saved(NewDevice("G-1"));
    const auto report = Saved(NewReport(*device, {"a"}));
    const RO::AManager& items = report->GetContainer(kReportItems)->getManager();
    EXPECT_EQ(items.getClassNo(), kReportItems);
    EXPECT_FALSE(items.IsRecordManager());
    EXPECT_EQ(&report->GetContainer(kReportItems)->GetItem(0)->getManager(), Db().GetRecordManager(kReportItem));
    EXPECT_EQ(&items.Database(), &Db());
}

TEST_F(Manager, CountsTheRecordsThatAFilterOnTheMainViewLeaves) {
    auto hall = Db().CreateRecord(kLocation);
    hall->Set("LOCATION_NAME", "Halle 1");
    hall->Save();
    for (const char* number : {"G-1", "G-2", "H-1"}) {
        const auto device = NewDevice(number);
        if (number[0] == 'G')
            device->Set("LOCATION_ID", hall->GetId());
        device->Save();
    }
    RO::CRecordManager& devices = *Db().GetRecordManager(kDevice);
    const std::vector<Variant> hallName{"Halle 1"}, number{"H-1"};
    const struct {
        QString Filter;
        std::vector<Variant> Params;
        int Count;
    } cases[] = {
        {"", {}, 3},
        {"  ", {}, 3},
        {"DEV_NO starting with 'G'", {}, 2},
        {"L_LOCATION = ?", hallName, 2},
        {"DEV_NO = ? and L_LOCATION is null", number, 1},
        {"DEV_NO = 'nichts'", {}, 0},
        // Those on the table's own columns alone read the table; the names of the view's in texts are no columns.
        {"dev_no starting with 'G' and not DEV_NO = 'L_LOCATION'", {}, 2},
        {"\"DEV_NO\" = ? or L_LOCATION = ?", {"H-1", "Halle 1"}, 3},
        {"DEV_NO in ('G-1', 'H-1') and (LOCATION_ID is null) -- L_LOCATION", {}, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(devices.GetRecordCount(c.Filter, c.Params), c.Count) << c.Filter.toStdString();
        EXPECT_EQ(Db().GetRecordCount(kDevice, c.Filter, c.Params), c.Count) << c.Filter.toStdString();
    }
    EXPECT_THROW(devices.GetRecordCount("NO_SUCH_COLUMN = 1"), EDatabaseError);
    EXPECT_THROW(devices.GetRecordCount("DEV_NO = ?"), EDatabaseError) << "A parameter without its value.";

    std::vector<std::string> statements;
    Sql().OnMonitor = [&](const QString& text) { statements.push_back(text.toStdString()); };
    devices.GetRecordCount("DEV_NO starting with 'G'");
    devices.GetRecordCount("upper(DEV_NO) starting with 'G'");
    Sql().OnMonitor = {};
    EXPECT_THAT(statements, ElementsAre(HasSubstr("from \"DEVICE\" where"), HasSubstr("from \"C_DEVICE\" where")));
}

} // namespace
