#include "Base/Forms/Base_DbLST.h"
#include "Base/Modules/DeviceModule.h"
#include "Base/Options/Options.h"
#include "Base/Services/Service.h"
#include "Data/Controls/TCTL_DBGrid.h"
#include "Platform/Files.h"
#include "RO/Transfer/Import.h"
#include "Report/Manager.h"
#include "tests/support/MainProgram.h"
#include "tests/support/Test.h"

#include <QFileDialog>
#include <QLineEdit>
#include <QProcess>

namespace {

/// A tester's day on the demo data, from the main window on.
class MainJob : public CProgramTest {
protected:
    void SetUp() override {
        ASSERT_EQ(RO::AIE_Import(VX_DEMO_FILE, TempPath("import.log"), Database, {}).Execute(), RO::kIE_Ok);
        CProgramTest::SetUp();
    }

    static void ChooseNext(const QString& row) {
        InNextDialog([row](Form& chooser) { chooser.DoubleClickRow(row); });
    }

    static void EnterCustomer(Form& customers) {
        InNextDialog([](Form& dialog) {
            dialog.Type("fE_F_ACRONYM", "AALTO");
            dialog.Type("fE_NAME1", "Aalto Werft GmbH");
            dialog.Press("OK");
        });
        customers.Menu("FMenuInsert");
        customers.Close();
    }

    static void EnterDevice(Form& dialog) {
        ChooseNext("AALTO");
        dialog.Focus("Kunde");
        dialog.Key("Strg+Eingabe");
        ChooseNext("KT 25"); // Tested every 12 months.
        dialog.Focus("Typ");
        dialog.Key("Strg+Eingabe");
        dialog.Type("Inventar-Nr.", "0-4711");
        dialog.Screenshot("DeviceDialog");
        dialog.Press("OK");
    }

    static void EnterResults(Form& dialog, const QString& date, const QString& resistance) {
        dialog.Type("Prüfdatum", date);
        dialog.Choose("fStep1", "Ja");
        dialog.Choose("fStep2", "Ja");
        dialog.Type("fStep3", resistance);
        dialog.Type("fStep4", "250");
        dialog.Type("fStep5", "1,25");
    }

    static void ExpectOverdue(Form& list, const QString& date) {
        auto* grid = list.Find<TCTL_DBGrid>("FDBGrid");
        const TField& next = *grid->DataSet()->FieldByName("NEXT_SAFETY_TEST");
        EXPECT_THAT(list.Rows().value(grid->DataSet()->RowIndex()), testing::IsSupersetOf({QString("0-4711"), date}));
        CCellStyle style;
        grid->OnCellStyle(grid->DataSet()->RowIndex(), next, style);
        EXPECT_EQ(style.Background, VX::COptions::Values.DueDate_BrushColor);
    }

    /// Where the PDF of the last report would go, as the file dialog proposes it before it is cancelled.
    static QString ProposedFileOfLastReport(Form& list) {
        QString proposed;
        InNextDialog([&proposed](Form& form) {
            auto* dialog = qobject_cast<QFileDialog*>(form.Window());
            ASSERT_NE(dialog, nullptr);
            proposed = QDir(dialog->directory()).filePath(form.Find<QLineEdit>("fileNameEdit")->text());
            dialog->reject();
        });
        list.Menu("fMenu_ReportToPdf");
        return proposed;
    }

    /// The list as its first template prints it.
    static std::string TextOfList(Form& list) {
        const QString file = qEnvironmentVariable("VX_SCREENSHOTS", TempPath()) + "/DeviceList.pdf";
        QFile pdf(file);
        EXPECT_TRUE(pdf.open(QIODevice::WriteOnly));
        qobject_cast<TBase_DbLST*>(list.Window())->ReportManager()->ExportReport({}, pdf);
        pdf.close();
        QProcess reader;
        reader.start("pdftotext", {"-layout", file, "-"});
        reader.waitForFinished();
        return QString::fromUtf8(reader.readAllStandardOutput()).simplified().toStdString();
    }

    static std::string TextOfLastReport(Form& list) {
        const QString file = qEnvironmentVariable("VX_SCREENSHOTS", TempPath()) + "/Report.pdf";
        QFile::remove(file);
        ChooseNextFile(file);
        list.Menu("fMenu_ReportToPdf");
        QProcess reader;
        reader.start("pdftotext", {"-layout", file, "-"});
        reader.waitForFinished();
        return QString::fromUtf8(reader.readAllStandardOutput()).simplified().toStdString();
    }
};

} // namespace

TEST_F(MainJob, RecordsADeviceTestsItAndPrintsTheReport) {
    // The testing company, with a name longer than a test report can hold.
    const QString company = "Elektro Wendland Prüfdienst GmbH & Co. KG, Betriebsstätte Kassel-Bettenhausen, Halle 7";
    InNextDialog([&](Form& options) {
        options.Page("Adressen");
        options.Type("Name des Lizenznehmers", company);
        EXPECT_EQ(options.Text("Name des Lizenznehmers"), company.left(80));
        options.Type("fLicensee_CityEdit", "Kassel");
        options.Press("OK");
    });
    MainWindow().Menu("Extras > Optionen");

    InNextDialog(EnterCustomer);
    MainWindow().Menu("fMenuD_Customer");

    InNextDialog([this, company](Form& list) {
        InNextDialog(EnterDevice);
        list.Menu("FMenuInsert");

        InNextDialog([](Form& dialog) {
            ChooseNext("Wendland");
            dialog.Press("fBtn_Tester");
            ChooseNext("PC-20547");
            dialog.Press("Hinzufügen");
            EnterResults(dialog, "15.03.2024", "0,12");
            EXPECT_EQ(dialog.Text("fL_NextDate"), "15.03.2025");
            dialog.Screenshot("TestDialog");
            dialog.Press("Speichern");
        });
        list.Menu("fMenu_Test");
        ExpectOverdue(list, "15.03.2025");
        list.Screenshot("DeviceList");

        const QString number = Value("first 1 REPORT_NO from TEST_REPORT order by REPORT_ID desc").ToString();
        const QString documents = Platform::UserFolder(Platform::EUserFolder::Documents);
        EXPECT_EQ(ProposedFileOfLastReport(list), QDir(QFileInfo(documents).isDir() ? documents : QDir::homePath())
                                                      .filePath("Prüfprotokoll " + number + ".pdf"));
        const std::string text = TextOfLastReport(list);
        for (const char* expected :
             {"0-4711", "Aalto Werft GmbH", "Prüfer Katrin Wendland", "PC-20547", "Gehäuse Ja Ja Bestanden",
              "Stecker Ja Ja Bestanden", "≤ 0,3 Ω 0,12 Ω Bestanden", "≥ 1 MΩ 250 MΩ Bestanden",
              "≤ 3,5 mA 1,25 mA Bestanden", "Ergebnis Bestanden Nächste Prüfung 15.03.2025", "Unterschrift des",
              "Kassel, 15.03.2024"})
            EXPECT_THAT(text, HasSubstr(expected));
        // The customer's copy: one page that names the company and nothing internal.
        EXPECT_THAT(text, HasSubstr(company.left(80).toStdString()));
        EXPECT_THAT(text, HasSubstr("Seite 1 von 1"));
        for (const char* internal : {"TestReport", "Snapshot", "Insert", "PRAXIMO"})
            EXPECT_THAT(text, Not(HasSubstr(internal)));

        InNextDialog([](Form& dialog) {
            EnterResults(dialog, "20.06.2024", "0,31");
            EXPECT_EQ(dialog.Text("fL_Result"), "Nicht bestanden");
            dialog.Press("Speichern");
        });
        list.Menu("fMenu_Test");
        // A device that has failed is due at once, and its list says that it failed, on the screen and on paper.
        ExpectOverdue(list, "20.06.2024");
        EXPECT_THAT(list.Rows().value(list.Find<TCTL_DBGrid>("FDBGrid")->DataSet()->RowIndex()),
                    testing::Contains(QString("Nicht bestanden")));
        list.Screenshot("DeviceListFailed");
        const std::string printed = TextOfList(list);
        EXPECT_THAT(printed, testing::ContainsRegex("0-4711 Kabeltrommel KT 25 Lumarit 20\\.06\\.2024 "
                                                    "15\\.03\\.2024 Nicht AALTO In Betrieb bestanden"));
        list.Close();
    });
    MainWindow().Press("fBtn_WE_Device");

    EXPECT_EQ(Count("C_TEST_REPORT where LD_DEV_NO = '0-4711' and LD_CUSTOMER = 'AALTO'"), 2);
    EXPECT_THAT(Messages(), IsEmpty());
}

/// Every template that the device and the report list offer, printed from the demo; the pages are kept with the
/// screenshots, to be looked at.
TEST_F(MainJob, EveryShippedTemplatePrintsWordsAndNumbersWhole) {
    VX::ADeviceModule& devices = VX::AService::GetService()->DeviceModule();
    const QString folder = qEnvironmentVariable("VX_SCREENSHOTS", TempPath());
    for (const int list : {VX::kMD_Devices, VX::kMD_TestReports}) {
        InNextDialog([&](Form& form) {
            for (const FR::CReportName& report : devices.GetLSTForm(list)->ReportManager()->GetReportNames2()) {
                SCOPED_TRACE(report.Name.toStdString());
                const QStringList files =
                    report.Job->ExportReport(report.Name, {.Path = folder + '/',
                                                           .FileName = QString("%1 %2").arg(list).arg(report.Name),
                                                           .ShowDialog = false});
                ASSERT_EQ(files.size(), 1);
                QProcess reader;
                reader.start("pdftotext", {"-layout", files[0], "-"});
                ASSERT_TRUE(reader.waitForFinished());
                const QString text = QString::fromUtf8(reader.readAllStandardOutput());
                EXPECT_FALSE(text.simplified().isEmpty());
                // No label, inventory or serial number of the demo is broken across two lines.
                const bool isDeviceList = report.Name == "Liste" && list == VX::kMD_Devices;
                for (const char* whole : {"Hersteller", "Abteilung", "Inventar-Nr.", "BO711097", "TR401924"})
                    EXPECT_TRUE(!isDeviceList || text.contains(whole)) << whole;
            }
            form.Close();
        });
        devices.ExecDialog(list, nullptr);
    }
    EXPECT_THAT(Messages(), IsEmpty());
}

namespace {

/// A workshop's first hour on a new database, through the windows alone.
class NewWorkshop : public CProgramTest {
protected:
    /// Inserts one record through the list that a menu item of the main window opens.
    void InsertThrough(const QString& menu, const std::function<void(Form&)>& script) {
        InNextDialog([script](Form& list) {
            InNextDialog(script);
            list.Menu("FMenuInsert");
            list.Close();
        });
        MainWindow().Menu(menu);
    }

    static void Take(Form& dialog, const QString& field, const QString& row) {
        InNextDialog([row](Form& chooser) { chooser.DoubleClickRow(row); });
        dialog.Focus(field);
        dialog.Key("Strg+Eingabe");
    }

    static void AddStep(Form& spec, const QString& workStep, const QString& min, const QString& max) {
        InNextDialog([=](Form& step) {
            step.SelectRow(workStep);
            if (!min.isEmpty())
                step.Type("Untergrenze", min);
            if (!max.isEmpty())
                step.Type("Obergrenze", max);
            step.Press("OK");
        });
        spec.Press("Neu");
    }
};

} // namespace

TEST_F(NewWorkshop, BuildsTestsAndPrintsTheRecordForTheCustomer) {
    const QString company = "Elektro Wendland Prüfdienst GmbH";
    InNextDialog([&](Form& options) {
        options.Page("Adressen");
        options.Type("Name des Lizenznehmers", company);
        options.Type("fLicensee_CityEdit", "Kassel");
        options.Press("OK");
    });
    MainWindow().Menu("Extras > Optionen");

    InsertThrough("fMenuD_Customer", [](Form& dialog) {
        dialog.Type("fE_F_ACRONYM", "WERFT");
        dialog.Type("fE_NAME1", "Aalto Werft GmbH");
        dialog.Press("OK");
    });
    InsertThrough("fMenuD_Location", [](Form& dialog) {
        dialog.Type("Standort", "Halle 1");
        dialog.Press("OK");
    });
    InsertThrough("fMenuD_Manufacturer", [](Form& dialog) {
        dialog.Type("Kürzel", "LUMARIT");
        dialog.Type("Name 1", "Lumarit Elektrogeräte");
        dialog.Press("OK");
    });
    InsertThrough("fMenuWE_DeviceKind", [](Form& dialog) {
        dialog.Type("Bezeichnung", "Verlängerungsleitung");
        dialog.Press("OK");
    });
    InsertThrough("fMenuWE_TestSpec", [](Form& dialog) {
        dialog.Type("Name", "Werkstattprüfung");
        dialog.Page("Prüfschritte");
        AddStep(dialog, "Gehäuse", {}, {});
        AddStep(dialog, "Anschlussleitung und Stecker", {}, {});
        AddStep(dialog, "Schutzleiterwiderstand", {}, "0,3");
        AddStep(dialog, "Isolationswiderstand, Schutzklasse I", "1", {});
        dialog.Screenshot("NewWorkshopTestSpec");
        dialog.Press("OK");
    });
    InsertThrough("fMenuWE_DeviceType", [](Form& dialog) {
        dialog.Type("Typ", "VL 10");
        Take(dialog, "Arbeitsmittelart", "Verlängerungsleitung");
        Take(dialog, "Hersteller", "LUMARIT");
        dialog.Page("Prüfvorschriften");
        InNextDialog([](Form& item) {
            Take(item, "Prüfvorschrift", "Werkstattprüfung");
            item.Press("OK");
        });
        dialog.Press("Neu");
        dialog.Page("Prüfintervalle");
        dialog.Type("Allgemeines Prüfintervall (Monate)", "12");
        dialog.Screenshot("NewWorkshopDevType");
        dialog.Press("OK");
    });
    InsertThrough("fMenuD_Employee", [](Form& dialog) {
        dialog.Type("Personal-Nr.", "1");
        dialog.Type("Vorname", "Katrin");
        dialog.Type("Nachname", "Wendland");
        dialog.Check("Prüfer");
        dialog.Press("OK");
    });

    InNextDialog([&](Form& list) {
        for (int device = 1; device <= 5; ++device) {
            InNextDialog([device](Form& dialog) {
                Take(dialog, "Kunde", "WERFT");
                Take(dialog, "Typ", "VL 10");
                Take(dialog, "Standort", "Halle 1");
                dialog.Type("Inventar-Nr.", QString("W-%1").arg(device));
                dialog.Press("OK");
            });
            list.Menu("FMenuInsert");
        }
        list.SelectRow("W-3");
        InNextDialog([](Form& dialog) {
            InNextDialog([](Form& chooser) { chooser.DoubleClickRow("Wendland"); });
            dialog.Press("fBtn_Tester");
            dialog.Type("Prüfdatum", "15.3.26");
            dialog.Choose("fStep1", "Ja");
            dialog.Choose("fStep2", "Ja");
            dialog.Type("fStep3", "0,12");
            dialog.Type("fStep4", "250");
            EXPECT_EQ(dialog.Text("fL_Result"), "Bestanden");
            EXPECT_EQ(dialog.Text("fL_NextDate"), "15.03.2027");
            dialog.Screenshot("NewWorkshopTest");
            dialog.Press("Speichern");
        });
        list.Menu("fMenu_Test");
        list.Screenshot("NewWorkshopDevices");

        const QString file = qEnvironmentVariable("VX_SCREENSHOTS", TempPath()) + "/NewWorkshopTestRecord.pdf";
        QFile::remove(file);
        ChooseNextFile(file);
        list.Menu("fMenu_ReportToPdf");
        QProcess reader;
        reader.start("pdftotext", {"-layout", file, "-"});
        reader.waitForFinished();
        const std::string text = QString::fromUtf8(reader.readAllStandardOutput()).simplified().toStdString();
        for (const char* expected :
             {"W-3", "Aalto Werft GmbH", "Halle 1", "Hersteller, Typ LUMARIT VL 10", "Katrin Wendland", "Gehäuse Ja",
              "Anschlussleitung und Stecker Ja", "≤ 0,3 Ω 0,12 Ω Bestanden", "≥ 1 MΩ 250 MΩ Bestanden",
              "Ergebnis Bestanden Nächste Prüfung 15.03.2027", "Unterschrift des",
              "Geprüft durch Elektro Wendland Prüfdienst GmbH Kassel", "Seite 1 von 1"})
            EXPECT_THAT(text, HasSubstr(expected));
        for (const char* internal : {"TestReport", "Snapshot", "Insert", "PRAXIMO"})
            EXPECT_THAT(text, Not(HasSubstr(internal)));
        list.Close();
    });
    MainWindow().Press("fBtn_WE_Device");

    EXPECT_EQ(Count("DEVICE"), 5);
    EXPECT_EQ(Count("TEST_REPORT"), 1);
    EXPECT_THAT(Messages(), IsEmpty());
}
