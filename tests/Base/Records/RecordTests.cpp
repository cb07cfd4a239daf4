#include "Base/Forms/Base_DbDLG.h"
#include "Base/Forms/DocLinkFrame.h"
#include "Base/Tables/Base_DB.h"
#include "Base/Tables/DB_Action.h"
#include "Data/Controls/TCTL_DBLookupCombo.h"
#include "Rights/UserRights.h"
#include "VXRO/Classes.h"
#include "tests/support/Forms.h"
#include "tests/support/Test.h"

#include <QTabWidget>
#include <QToolButton>

namespace {

constexpr int kTraining = 461;
constexpr int kJob = 469;

/// A user whose group holds nothing.
class CNoRights : public UR::AUserRights {
public:
    explicit CNoRights(const RO::ADatabaseDef& def) : AUserRights(def) {
        for (const UR::AUrModule& module : Modules()) {
            for (const UR::AUrClass& rights : module.Classes)
                fStored[rights.Key] = {};
        }
        MakeCurrent();
    }
};

class CEmployeeManager : public VX::ACustOwnerTabMgr {
public:
    CEmployeeManager() : ACustOwnerTabMgr(VXRO::kEmployee, "K_ID", "F_NO", "K_CUSTOMER_ID") {}
    void GetUniqueFields(QStringList& fields) override { fields << "F_NO"; }
};

/// Refuses employees from nowhere, as a program's own module may refuse what the base lets pass.
class CPickyEmployees : public TBase_DB_CustOwner {
public:
    using TBase_DB_CustOwner::TBase_DB_CustOwner;

    bool DoBeforePost(TDataSet* dataSet) override {
        if (dataSet->FieldByName("F_CITY")->AsString() != "Nirgendwo")
            return true;
        Platform::ShowInformation("Nirgendwo gibt es nicht.");
        return false;
    }
};

class Records : public CFormsTest {
protected:
    Records() { DataModules[VXRO::kEmployee] = fEmployees.get(); }

    /// As another workstation counts.
    int Committed(const QString& tableAndCondition) {
        return fOther->SelectValue("select count(*) from " + tableAndCondition).ToInt();
    }
    static void FillEmployee(Form& dialog, const QString& no) {
        dialog.Type("fEd_F_NO", no);
        dialog.Type("fEd_F_LAST_NAME", "Weber");
    }
    static void Click(Form& dialog, const QString& field, TCTL_DBLookupCombo::EButton button) {
        dialog.Find<TCTL_DBLookupCombo>("fEd_" + field)->Button(button)->click();
    }
    /// Begins a row of a detail, as typing into a grid would.
    TCTL_Query* BeginDetail(int classNo, DB::TID item) {
        TCTL_Query* detail = fEmployees->AddDetail(classNo, "K_EMPLOYEE_ID");
        detail->Insert();
        detail->SetFieldValue("F_FILE", "Nachweis.pdf");
        DB::SetID(detail->FieldByName("K_ITEM_ID"), item);
        return detail;
    }
    /// Makes every commit fail while the generator is above 0; generators know no transactions.
    void GivenCommitsThatCanFail() {
        Connection.Execute("create exception E_FULL 'Platte voll'");
        Connection.Execute("create trigger T_FULL on transaction commit as begin "
                           "if (gen_id(G_100_NO, 0) > 0) then exception E_FULL; end");
        Connection.Disconnect();
        Connection.Connect();
    }

    CEmployeeManager fManager;
    Platform::GOwned<TBase_DB> fEmployees = Platform::Create<TBase_DB_CustOwner>(nullptr, &fManager, VXRO::kEmployee);
    const std::unique_ptr<TUDAC_Database> fOther = Connect();
    const DB::TID fFirstAid = Given("LU_EMP_TRAINING", {{"F_DSGN", "Erste Hilfe"}});
};

TEST_F(Records, ARefusedPostKeepsTheInputAndPointsAtTheField) {
    CurrentCustomer = GivenCustomer("ACME", {{"NAME1", "ACME GmbH"}, {"CITY", "Köln"}});
    GivenEmployee("Eva", "Klein", {{"F_NO", "7"}});
    InNextDialog([](Form& dialog) {
        EXPECT_EQ(dialog.Text("fEd_F_NO"), "7");
        EXPECT_NE(VX::GetDbDlgDataSet(KW::EDB_DLG_DataSet(KW::kDBD_Employee)), nullptr);
        EXPECT_EQ(VX::GetDbDlgDataSet(KW::EDB_DLG_DataSet(KW::kDBD_Device)), nullptr);
        dialog.Type("fEd_F_FIRST_NAME", "Jan");
        dialog.Page("Extras");
        dialog.Press("OK");
        EXPECT_THAT(TakeMessages(), ElementsAre(HasSubstr("„7“")));
        EXPECT_EQ(dialog.Window()->focusWidget(), dialog.Find("fEd_F_NO"));
        dialog.Type("fEd_F_NO", "8");
        dialog.Press("OK");
        EXPECT_THAT(TakeMessages(), ElementsAre(HasSubstr("Nachname")));
        dialog.Type("fEd_F_LAST_NAME", "Weber");
        dialog.Screenshot("Employee");
        dialog.Page("Merkmale");
        dialog.Screenshot("EmployeeFlags");
        dialog.Press("OK");
    });
    const DB::TID id = fEmployees->DLG_InsertRecord("7");
    EXPECT_EQ(fEmployees->GetCurrID(), id);
    EXPECT_EQ(Committed("V_EMPLOYEE where F_FIRST_NAME = 'Jan' and L_CUSTOMER = 'ACME'"), 1);
    EXPECT_THAT(RecordEvents, ElementsAre(1, 6, 4));
}

TEST_F(Records, AFailureInTheSecondDetailCanBeMended) {
    InNextDialog([&](Form& dialog) {
        FillEmployee(dialog, "1");
        const TCTL_Query* training = BeginDetail(kTraining, fFirstAid);
        TCTL_Query* job = BeginDetail(kJob, 4711);
        dialog.Type("fEd_F_CITY", "Bonn");
        dialog.Press("OK");
        EXPECT_EQ(TakeMessages().size(), 1u);
        EXPECT_EQ(training->State(), kDS_Insert);
        EXPECT_EQ(Count("TE_TRAINING") + Committed("TE_EMPLOYEE"), 0);
        job->SetFieldValue("K_ITEM_ID", Given("LU_EMP_JOB", {{"F_DSGN", "Prüfen"}}));
        dialog.Press("OK");
    });
    EXPECT_NE(fEmployees->DLG_InsertRecord(), 0);
    EXPECT_EQ(Committed("TE_EMPLOYEE where F_CITY = 'Bonn'"), 1);
    EXPECT_EQ(Committed("TE_TRAINING where F_FILE = 'Nachweis.pdf'"), 1);
    EXPECT_EQ(Committed("TE_JOB"), 1);
}

TEST_F(Records, AFailedCommitKeepsEverythingAndReportsNothing) {
    GivenCommitsThatCanFail();
    const auto failOnce = [&](Form& dialog, const QString& city) {
        dialog.Type("fEd_F_CITY", city);
        Connection.IncGenerator("G_100_NO", 1);
        dialog.Press("OK");
        Connection.IncGenerator("G_100_NO", -1);
        EXPECT_THAT(TakeMessages(), Contains(HasSubstr("Platte voll")));
        EXPECT_THAT(RecordEvents, Not(Contains(4)));
        EXPECT_EQ(dialog.Text("fEd_F_CITY"), city);
        dialog.Press("OK");
    };
    InNextDialog([&](Form& dialog) {
        FillEmployee(dialog, "1");
        dialog.Window()->findChild<TDL_DocLinkFrame*>()->AddFiles({"/Akten/Zeugnis.pdf"});
        dialog.Page("Dokumente");
        dialog.Screenshot("DocLinks");
        dialog.Page("Allgemein");
        failOnce(dialog, "Bonn");
    });
    EXPECT_NE(fEmployees->DLG_InsertRecord(), 0);
    EXPECT_EQ(Committed("TE_EMPLOYEE where F_CITY = 'Bonn'"), 1);
    EXPECT_EQ(Committed("TE_EMPLOYEE_DOC_LINK where F_DSCR = 'Zeugnis'"), 1);
    EXPECT_EQ(fEmployees->GetLST_DataSet()->RecordCount(), 1);

    RecordEvents.clear();
    InNextDialog([&](Form& dialog) { failOnce(dialog, "Ulm"); });
    EXPECT_TRUE(fEmployees->DLG_EditRecord());
    EXPECT_EQ(Committed("TE_EMPLOYEE where F_CITY = 'Ulm'"), 1);
    EXPECT_THAT(RecordEvents, ElementsAre(3, 8, 4));
}

TEST_F(Records, CancelLeavesNoTraceOfWhatWasStoredOnTheWay) {
    const DB::TID known = GivenEmployee("Eva", "Klein");
    fEmployees->SyncTables();
    InNextDialog([&](Form& dialog) {
        FillEmployee(dialog, "2");
        dialog.Page("Schulungsnachweise");
        InNextDialog([](Form& detail) { detail.Press("Abbrechen"); });
        dialog.Press("Neu");
        InNextDialog([&](Form& detail) {
            InNextDialog([](Form& list) { list.DoubleClickRow("Erste Hilfe"); });
            Click(detail, "K_ITEM_ID", TCTL_DBLookupCombo::kChoose);
            detail.Screenshot("Training");
            detail.Press("OK");
        });
        dialog.Press("Neu");
        dialog.Screenshot("Details");
        EXPECT_EQ(Count("TE_TRAINING"), 1);
        EXPECT_EQ(Database.getLookupTable(VXRO::kEmployee)->RecordCount(), 2);
        AnswerNext(kMR_Yes);
        dialog.Press("Abbrechen");
        EXPECT_THAT(TakeMessages(), ElementsAre(HasSubstr("nicht gespeichert")));
    });
    EXPECT_EQ(fEmployees->DLG_InsertRecord(), 0);
    EXPECT_EQ(Count("TE_TRAINING"), 0);
    EXPECT_EQ(fEmployees->GetCurrID(), known);
    EXPECT_EQ(fEmployees->GetLST_DataSet()->RecordCount(), 1);
    EXPECT_EQ(Database.getLookupTable(VXRO::kEmployee)->RecordCount(), 1);
    EXPECT_THAT(RecordEvents, Not(Contains(4)));
    EXPECT_THAT(Messages(), IsEmpty());
    EXPECT_FALSE(Connection.InTransaction());
}

TEST_F(Records, ANestedActionStaysOnItsOwnOrElseTheUserIsWarned) {
    CurrentCustomer = GivenCustomer("ACME");
    const auto moveCustomer = [](Form& dialog, const QString& city) {
        InNextDialog([=](Form& customer) {
            customer.Type("fEd_CITY", city);
            customer.Press("OK");
        });
        Click(dialog, "K_CUSTOMER_ID", TCTL_DBLookupCombo::kEdit);
    };
    InNextDialog([&](Form& dialog) {
        FillEmployee(dialog, "1");
        moveCustomer(dialog, "Bonn");
        EXPECT_EQ(Committed("CUSTOMER where CITY = 'Bonn'"), 1);
        fEmployees->DLG_Commit();
        RecordEvents.clear();
        moveCustomer(dialog, "Ulm");
        AnswerNext(kMR_No);
        dialog.Press("Abbrechen");
        AnswerNext(kMR_Yes);
        dialog.Press("Abbrechen");
    });
    EXPECT_EQ(fEmployees->DLG_InsertRecord(), 0);
    EXPECT_EQ(Count("TE_EMPLOYEE"), 0);
    EXPECT_THAT(RecordEvents, ElementsAre(3, 8, 5, 5));
    EXPECT_EQ(TBase_DB::Of(VXRO::kCustomer)->GetLST_DataSet()->FieldByName("CITY")->AsString(), "Bonn");
}

TEST_F(Records, ChoosingAndEditingInTheSameTableLeavesTheOpenRecordAlone) {
    const DB::TID parent = GivenDevice("P-1");
    TBase_DB* devices = TBase_DB::Of(VXRO::kDevice);
    InNextDialog([&](Form& dialog) {
        InNextDialog([](Form& list) { list.DoubleClickRow("P-1"); });
        Click(dialog, "K_OWNER_ID", TCTL_DBLookupCombo::kChoose);
        InNextDialog([](Form& nested) {
            nested.Type("fEd_SERIAL_NO", "42");
            nested.Press("OK");
        });
        Click(dialog, "K_OWNER_ID", TCTL_DBLookupCombo::kEdit);
        EXPECT_EQ(Count("DEVICE"), 1);
        dialog.Screenshot("Device");
        dialog.Press("OK");
    });
    const DB::TID child = devices->DLG_InsertRecord("C-1");
    EXPECT_EQ(Value("K_OWNER_ID from DEVICE where DEV_NO = 'C-1' and DEV_ID = ?", child).ToInt64(), parent);
    EXPECT_EQ(Committed("DEVICE where DEV_NO = 'P-1' and SERIAL_NO = '42'"), 1);
}

TEST_F(Records, ADuplicateGetsTheListsOfItsSourceWhichCanBeReordered) {
    const DB::TID spec = Given("TEST_SPEC", {{"NAME", "A"}});
    for (const int itemNo : {1, 2, 3})
        Given("TEST_SPEC_ITEM", {{"TEST_SPEC_ID", spec}, {"ITEM_NO", itemNo}, {"EVAL_ID", 10 * itemNo}});
    InNextDialog([](Form& dialog) {
        dialog.Type("fEd_NAME", "B");
        dialog.Find<QTabWidget>("FPageControl")->setCurrentIndex(1);
        dialog.Press("Nach unten");
        AnswerNext(kMR_Yes);
        dialog.Press("Löschen");
        dialog.Press("OK");
    });
    const DB::TID copy = TBase_DB::Of(VXRO::kTestSpec)->DLG_DupRecord();
    EXPECT_EQ(Count("TEST_SPEC_ITEM where TEST_SPEC_ID = ? and EVAL_ID = 10 * ITEM_NO", spec), 3);
    EXPECT_EQ(Count("TEST_SPEC_ITEM where TEST_SPEC_ID = ? and EVAL_ID = 10 * ITEM_NO + 10", copy), 2);
    EXPECT_EQ(Committed(QString("TEST_SPEC_ITEM where TEST_SPEC_ID in (%1, %2)").arg(spec).arg(copy)), 5);
}

TEST_F(Records, ALockNamesItsHolderAndEndsWithIt) {
    const DB::TID id = GivenEmployee("Eva", "Klein");
    auto elsewhere = std::make_unique<VX::CRecordLock>(*fOther);
    ASSERT_TRUE(elsewhere->LockRecord(VXRO::kEmployee, id, true, false));
    InNextDialog([](Form& dialog) {
        EXPECT_FALSE(dialog.IsEnabled("OK"));
        dialog.Screenshot("Locked");
        dialog.Press("Abbrechen");
    });
    EXPECT_FALSE(fEmployees->DLG_EditRecordWithID(id));
    EXPECT_THAT(TakeMessages(), ElementsAre(HasSubstr("SYSDBA")));
    TDataSet* rows = fEmployees->GetLST_DataSet();
    rows->Refresh();
    EXPECT_THROW(rows->Delete(), EAbort);
    rows->Edit();
    EXPECT_THROW(rows->Post(), EAbort);
    rows->Cancel();

    elsewhere.reset();
    ASSERT_EQ(Count("T_RECORD_LOCK"), 1);
    InNextDialog([&](Form& dialog) {
        EXPECT_TRUE(VX::CRecordLock(*fOther).IsRecordLocked(VXRO::kEmployee, id, false));
        dialog.Press("OK");
    });
    EXPECT_TRUE(fEmployees->DLG_EditRecord());
    EXPECT_EQ(Count("T_RECORD_LOCK"), 0);
}

/// Between each look of this workstation and its insert of the lock, another one takes the record, and lets it go
/// before the next look: the record is refused as one that is being edited, not with the engine's error.
TEST_F(Records, ALockThatOthersKeepTakingAtTheSameMomentIsRefusedWithTheLocksMessage) {
    const DB::TID id = GivenEmployee("Eva", "Klein");
    std::vector<std::unique_ptr<TUDAC_Database>> connections;
    std::vector<std::unique_ptr<VX::CRecordLock>> others;
    const auto mine = Connect();
    mine->OnMonitor = [&](const QString& text) {
        if (text.startsWith("select F_CONNECTION") && !others.empty()) {
            others.back()->LockRecord(VXRO::kEmployee, id, false, false);
        } else if (text.startsWith("insert into T_RECORD_LOCK (F_CLASS_NO, F_RECORD_ID, F_CONNECTION")) {
            connections.push_back(Connect());
            others.push_back(std::make_unique<VX::CRecordLock>(*connections.back()));
            ASSERT_TRUE(others.back()->LockRecord(VXRO::kEmployee, id, true, false));
        }
    };
    VX::CRecordLock lock(*mine);
    EXPECT_FALSE(lock.LockRecord(VXRO::kEmployee, id, true, true));
    EXPECT_THAT(TakeMessages(), ElementsAre(HasSubstr("an anderer Stelle bearbeitet")));
    EXPECT_THAT(others, testing::SizeIs(3));
    mine->OnMonitor = {};
}

TEST_F(Records, ProtectionAndRightsHoldForTheDataSetToo) {
    const DB::TID device = GivenDevice("D-1");
    GivenReport(device, QDate(2025, 1, 1), {{"F_PROTECTED", 1}});
    GivenReport(device, QDate(2026, 1, 1));
    TBase_DB* reports = TBase_DB::Of(VXRO::kTestReport);
    ASSERT_NE(reports->LocateValues("F_PROTECTED", 1), 0);
    EXPECT_THROW(reports->GetLST_DataSet()->Edit(), EDatabaseError);
    EXPECT_THROW(reports->GetLST_DataSet()->Delete(), EAbort);
    EXPECT_THROW(reports->DeleteAllRecords(false), EAbort);
    EXPECT_EQ(reports->GetLST_DataSet()->RecordCount(), 2);

    TakeMessages();
    TBase_DB* devices = TBase_DB::Of(VXRO::kDevice);
    AnswerNext(kMR_Yes);
    EXPECT_FALSE(devices->DLG_DeleteRecord());
    EXPECT_FALSE(TBase_DB::Of(VXRO::kCustomer)->DLG_EditRecordWithID(-1));
    EXPECT_THAT(TakeMessages(), ElementsAre(HasSubstr("löschen?"), HasSubstr("noch verwendet"), HasSubstr("Standard")));

    const CNoRights nobody(Database.Def());
    TDataSet* rows = devices->GetLST_DataSet();
    EXPECT_THROW(rows->Edit(), UR::XPrivilege);
    EXPECT_THROW(rows->Delete(), UR::XPrivilege);
    rows->Insert();
    EXPECT_THROW(rows->Post(), UR::XPrivilege);
    rows->Cancel();
    EXPECT_EQ(devices->DLG_InsertRecord(), 0);
    EXPECT_THAT(Messages(), ElementsAre(HasSubstr("Recht")));
}

TEST_F(Records, AModuleMayRefuseAPostAndADialogMayOnlyShow) {
    const auto picky = Platform::Create<CPickyEmployees>(nullptr, &fManager, VXRO::kEmployee);
    InNextDialog([](Form& dialog) {
        FillEmployee(dialog, "1");
        dialog.Type("fEd_F_CITY", "Nirgendwo");
        dialog.Press("OK");
        EXPECT_THAT(TakeMessages(), ElementsAre(HasSubstr("Nirgendwo gibt es nicht")));
        EXPECT_EQ(dialog.Text("fEd_F_LAST_NAME"), "Weber");
        dialog.Type("fEd_F_CITY", "Bonn");
        dialog.Press("OK");
    });
    const DB::TID id = picky->DLG_InsertRecord();
    EXPECT_EQ(Committed("TE_EMPLOYEE where F_CITY = 'Bonn'"), 1);

    InNextDialog([&](Form& dialog) {
        dialog.Type("fEd_F_CITY", "Ulm");
        picky->GetDLGForm()->SetReadOnly(true);
        EXPECT_FALSE(dialog.IsEnabled("OK"));
        EXPECT_EQ(picky->GetDLGForm()->GetOpenMode(), TBase_DbForm::kOM_Edit);
        dialog.Press("Abbrechen");
    });
    EXPECT_FALSE(picky->DLG_EditRecordWithID(id));
    EXPECT_EQ(Committed("TE_EMPLOYEE where F_CITY = 'Bonn'"), 1);
    EXPECT_THAT(Messages(), IsEmpty());
}

TEST_F(Records, ATableManagerCopiesListsAndDeletesOnlyWhatIsNotInUse) {
    const DB::TID spec = Given("TEST_SPEC", {{"NAME", "A"}});
    const DB::TID empty = Given("TEST_SPEC", {{"NAME", "B"}});
    for (const int itemNo : {1, 2})
        Given("TEST_SPEC_ITEM", {{"TEST_SPEC_ID", spec}, {"ITEM_NO", itemNo}, {"EVAL_ID", 10 * itemNo}});
    VX::ATableManager specs(VXRO::kTestSpec, "TEST_SPEC_ID");
    specs.SQLCopy(spec, empty);
    EXPECT_EQ(Count("TEST_SPEC_ITEM where TEST_SPEC_ID = ? and EVAL_ID = 10 * ITEM_NO", empty), 2);

    const DB::TID customer = GivenCustomer("ACME");
    GivenDevice("D-1", {{"CUST_ID", customer}});
    VX::ATableManager customers(VXRO::kCustomer, "CUST_ID");
    EXPECT_THAT([&] { customers.SQLDelete(customer); }, ThrowsMessage<Exception>(HasSubstr("noch verwendet")));
    EXPECT_EQ(Count("CUSTOMER where CUST_ID = ?", customer), 1);
}

TEST_F(Records, EveryTableHasADialogThatFitsAScreen) {
    for (const RO::CObjectDef* def : Database.Def().GetPrioritySequence()) {
        if (def->IsInternal || def->KeyGenerator.isEmpty())
            continue;
        InNextDialog([&](Form& dialog) {
            EXPECT_LE(dialog.Window()->width(), 1280) << def->TableName.toStdString();
            EXPECT_LE(dialog.Window()->height(), 720) << def->TableName.toStdString();
            dialog.Press("Abbrechen");
        });
        TBase_DB::Of(def->ClassNo)->DLG_InsertRecord();
    }
    EXPECT_THAT(Messages(), IsEmpty());
}

} // namespace

TEST_F(Records, EscapeAsksBeforeItThrowsAwayWhatWasTyped) {
    InNextDialog([](Form& dialog) {
        FillEmployee(dialog, "7");
        AnswerNext(kMR_No);
        dialog.Key("Esc");
        ASSERT_TRUE(dialog.IsOpen());
        EXPECT_EQ(dialog.Text("fEd_F_LAST_NAME"), "Weber");
        AnswerNext(kMR_Yes);
        dialog.Key("Esc");
    });
    EXPECT_EQ(fEmployees->DLG_InsertRecord(), 0);
    EXPECT_THAT(TakeMessages(), ElementsAre(HasSubstr("nicht gespeichert"), HasSubstr("nicht gespeichert")));
    EXPECT_EQ(Count("TE_EMPLOYEE"), 0);

    // Nothing is at stake in a dialog that was only looked at.
    InNextDialog([](Form& dialog) { dialog.Key("Esc"); });
    EXPECT_EQ(fEmployees->DLG_InsertRecord(), 0);
    EXPECT_THAT(Messages(), IsEmpty());
}
