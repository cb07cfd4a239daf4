#include "BTL/Controls/ProgressDLG.h"
#include "DB/Query.h"
#include "Platform/Application.h"
#include "Platform/Files.h"
#include "Platform/Menu.h"
#include "Report/BarcodeJob.h"
#include "Report/Environment.h"
#include "Report/HazardAnalysisJob.h"
#include "Report/Layout/Document.h"
#include "Report/Manager.h"
#include "Report/Output.h"
#include "tests/support/Database.h"
#include "tests/support/Firebird.h"
#include "tests/support/Test.h"

#include <QBuffer>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTimer>

using namespace FR;

namespace {

QStringList PagesOf(const QString& file);

/// The text of each page of a report's PDF, with single blanks. The file is kept where screenshots are.
QStringList PagesOf(AJob& job, const QString& report, CExportSettings settings = {}) {
    settings.Path = qEnvironmentVariable("VX_SCREENSHOTS", TempPath()) + '/';
    settings.ShowDialog = false;
    return PagesOf(job.ExportReport(report, settings).value(0));
}

QStringList PagesOf(const QString& file) {
    QProcess reader;
    reader.start("pdftotext", {"-layout", file, "-"});
    EXPECT_TRUE(reader.waitForFinished());
    QStringList pages = QString::fromUtf8(reader.readAllStandardOutput()).chopped(1).split('\f');
    for (QString& page : pages)
        page = page.simplified();
    return pages;
}

/// A list of 250 devices, of which the first has two tests.
class Reports : public testing::Test {
protected:
    Reports() {
        const QStringList kinds{"Bohrmaschine", "Kaffeemaschine", "Verlängerung 25 m", "Netzteil <12 V> & Kabel"};
        DB::CTransaction transaction(database);
        for (int id = 1; id <= 250; ++id) {
            database.Execute("insert into DEVICE values (?, ?, ?, ?, ?, ?, ?, null)", id,
                             QString("INV-%1").arg(id, 4, 10, QChar('0')), kinds[id % 4],
                             QString("Halle %1, Werkstatt").arg(id % 7), QDate(2026, 1, 1).addDays(id), id * 12.5,
                             id % 2);
        }
        transaction.Commit();
        query.setSQL_Table("DEVICE");
        query.KeyField = "ID";
        query.FetchMode = TCTL_Query::kFM_ByKey;
        query.setSQL_Sorting("ID");
        query.setSQL_Sorted(true);
        query.Open();
        const QStringList labels{"",         "Inventar-Nr.", "Geräteart", "Standort", "Nächste Prüfung",
                                 "Leistung", "Aktiv",        "Memo"};
        for (TField* field : query.Fields())
            field->DisplayLabel = labels[field->Index()];
        query.FieldByName("ID")->Visible = false;
        query.FieldByName("ACTIVE_")->IsFlag = true;
    }

    QStringList Print(const QString& templateText) {
        job.WriteTemplate("Test", templateText);
        return PagesOf(job, "Test");
    }

    CTempDatabase database{R"(
        create table DEVICE (ID bigint primary key, NR varchar(20), KIND varchar(40), PLACE varchar(40), DUE date,
                             WATTS double precision, ACTIVE_ smallint, MEMO blob sub_type text);
        create table TEST (TEST_ID bigint, DEVICE_ID bigint, PASSED smallint);
        create table ITEM (TEST_ID bigint, OHMS double precision);
        insert into TEST values (1, 1, 1);
        insert into TEST values (2, 1, 0);
        insert into ITEM values (1, 0.12);
        insert into ITEM values (2, 1.5);)"};
    TCTL_Query query{nullptr, &database};
    CManager manager;
    AJob& job = *manager.AddJobW(std::make_unique<AJob>("TEST_JOB", &query, "Geräte"));
};

TEST_F(Reports, AListPrintsEachRowOnceUnderARepeatedHead) {
    query.setSQL_ListFilter("ID <= 240");
    query.Refresh();
    query.LocateID(7);
    job.OnGetFilterText = [] { return "Standort enthält „Halle“"; };
    const QStringList pages = PagesOf(job, "");

    ASSERT_GT(pages.size(), 3);
    for (int i = 0; i < pages.size(); ++i) {
        EXPECT_EQ(pages[i].count("Inventar-Nr."), 1);
        EXPECT_EQ(pages[i].count("Nächste"), 1);
        EXPECT_TRUE(pages[i].contains(QString("Seite %1 von %2").arg(i + 1).arg(pages.size())));
    }
    const QString text = pages.join(' ');
    for (int id = 1; id <= 250; ++id)
        EXPECT_EQ(text.count(QString("INV-%1").arg(id, 4, 10, QChar('0'))), id <= 240) << id;
    EXPECT_THAT(pages[0].toStdString(), HasSubstr("Filter: Standort enthält"));
    EXPECT_THAT(pages[0].toStdString(),
                HasSubstr("INV-0003 Netzteil <12 V> & Kabel Halle 3, Werkstatt 04.01.2026 37,5 Ja"));
    EXPECT_EQ(query.GetCurrID(), 7);
}

TEST_F(Reports, ALongListTellsHowFarItHasComeAndACancelShowsNothing) {
    std::vector<std::pair<int, int>> heard;
    int count = 0;
    job.OnProgress = [&](int stage, int done, int total) {
        if (heard.empty() || heard.back().first != stage)
            heard.emplace_back(stage, 0);
        EXPECT_EQ(done, ++heard.back().second) << "stage " << stage;
        count = total;
        if (stage == AJob::kPagesStage && done == 3)
            throw EAbort();
    };
    // Rows outside a table are set all at once, before their pages.
    job.WriteTemplate("Absätze", "<page>{{#Rows}}<p>{{NR}} {{KIND}}</p>{{/Rows}}");
    // No preview window is announced: one that opened would fail the test.
    EXPECT_THROW(job.PrintReport("Absätze", true), EAbort);
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0], std::pair(AJob::kRowsStage, 250)) << "each row once, in order";
    EXPECT_EQ(heard[1], std::pair(AJob::kPagesStage, 3));
    EXPECT_GT(count, 3);

    // Without a cancel the same report is shown whole.
    job.OnProgress = [](int, int, int) {};
    InNextDialog([&](Form& preview) { preview.Close(); });
    EXPECT_TRUE(job.PrintReport("Absätze", true));
}

TEST_F(Reports, ASheetShowsTheCurrentOrTheChosenRecordAndAllOfALongMemo) {
    QStringList lines;
    for (int i = 0; i < 150; ++i)
        lines << QString("Zeile %1.").arg(i);
    database.Execute("update DEVICE set MEMO = ? where ID = 9", lines.join('\n'));
    query.LocateID(5);
    EXPECT_EQ(PagesOf(job, "Datenblatt").filter("INV-0005").size(), 1);

    job.Filtered = true;
    job.Filter = "ID =9";
    const QString text = PagesOf(job, "Datenblatt").join(' ');
    EXPECT_THAT(text.toStdString(), HasSubstr("Inventar-Nr. INV-0009"));
    for (const QString& line : lines)
        EXPECT_TRUE(text.contains(line)) << line.toStdString();
}

TEST_F(Reports, DetailsNestAndUnknownFieldsGoToTheProvider) {
    job.Filtered = true;
    job.Filter = "ID <= 2";
    job.AddDetail("Tests", "select * from TEST where DEVICE_ID = :ID order by TEST_ID");
    job.AddDetail("Items", "select * from ITEM where TEST_ID = :TEST_ID");
    job.AddVariable("Twice", [](const IRow& row) { return row.Value("WATTS").ToDouble() * 2; });
    SetVariableProvider([](const QString& name, std::int64_t id) { return name + '/' + QString::number(id); });
    EXPECT_THAT(Print(R"({{#Rows}}<p>{{NR}} {{Twice}}
        {{#Tests}}{{#PASSED?}}gut{{/PASSED?}}{{#PASSED=0}}schlecht{{/PASSED=0}} {{#Items}}{{OHMS}} {{Add.In}}{{/Items}} {{/Tests}}
        {{^Tests}}ungeprüft{{/Tests}}</p><pagebreak>{{/Rows}})"),
                ElementsAre("INV-0001 25 gut 0,12 Add.In/1 schlecht 1,5 Add.In/1", "INV-0002 50 ungeprüft"));
}

TEST_F(Reports, AnExportShowsTheTextsLabelsAndFlagsOfItsCaller) {
    job.WriteTemplate("Export", "<p>{{ExportCaption}} | {{ExportText1}} | {{ExportText2}} | {{ExportLabel0}} "
                                "{{ExportLabel3}} | {{#ExportFlag2?}}zwei{{/ExportFlag2?}}"
                                "{{^ExportFlag3?}}nicht drei{{/ExportFlag3?}}</p>");
    const CExportSettings settings{.Text1 = "Kunde Ä",
                                   .Text2 = "Stand 3.3.25",
                                   .Caption = "Übersicht",
                                   .FieldLabels = {"Nr.", "", "", "Ort"},
                                   .Flags = {false, true, false}};
    EXPECT_THAT(PagesOf(job, "Export", settings).value(0).toStdString(),
                HasSubstr("Übersicht | Kunde Ä | Stand 3.3.25 | Nr. Ort | zweinicht drei"));
    EXPECT_THAT(PagesOf(job, "Export").value(0).toStdString(), HasSubstr("| | | | nicht drei"))
        << "an export without them shows nothing of the one before";
}

TEST_F(Reports, AHeadingStaysWithWhatFollows) {
    for (const QString& page :
         Print("{{>Style}}{{#Rows}}<h2>{{NR}}</h2><table><tr><td>a<br>b<br>Ende</td></tr></table>{{/Rows}}"))
        EXPECT_TRUE(page.startsWith("INV") && page.endsWith("Ende")) << page.toStdString();
}

TEST_F(Reports, TextsAndLabelsAreTranslatedButValuesAreNot) {
    CDictionary::Init({.Translate = [](QString& text, int language, const QString& key, bool) {
        text = QMap<QString, QString>{{"Prüfliste", "<Checks>"}, {"Geräteart", "Kind"}, {"Kaffeemaschine", "?"}}[key];
        return language == 2;
    }});
    CDictionary::SetLanguage(2);
    EXPECT_THAT(
        Print(
            R"(<page records="current"><p>Prüfliste: neu {{#Rows}}{{KIND.Label}} {{KIND}}{{/Rows}} <b>Prüfliste:</b></p>)"),
        ElementsAre("Prüfliste: neu Kind Kaffeemaschine <Checks>:"));
}

TEST_F(Reports, FaultsRaise) {
    Platform::MakeFolder(UserReportFolder() + "Shared");
    Platform::WriteTextFile(UserReportFolder() + "Shared/Loop.html", "{{>Loop}}");
    for (const char* text : {"{{#Rows}}", "<table><tr>", "{{>Missing}}", "{{>Loop}}", R"(<page size="A4">)",
                             R"(<barcode type="ean13" value="abc">)"})
        EXPECT_THROW(Print(text), Exception) << text;
    EXPECT_THROW(manager.PrintReport("Unbekannt", true), Exception);
    EXPECT_THROW(job.WriteTemplate("../x", ""), Exception);
    EXPECT_THROW(job.ExportReport("", {.Path = "/proc/x.pdf", .ShowDialog = false}), Exception);
    EXPECT_FALSE(CManager::IsBusy());
}

TEST_F(Reports, AFreeReportSelectsItsOwnRows) {
    CSQLJob free("TEST_SQL_JOB", &query);
    query.setSQL_ListFilter("ID < 4 and NR <> ':x {Table}'");
    EXPECT_EQ(PagesOf(free, "Freie Abfrage").join(' ').count("INV-"), 3);

    free.Text1 = "INV-0002";
    free.WriteTemplate(
        "Eine", R"(<query name="Rows">select KIND from {Table} where NR = :Text1</query>{{#Rows}}{{KIND}}{{/Rows}})");
    EXPECT_THAT(PagesOf(free, "Eine"), ElementsAre("Verlängerung 25 m"));
    free.WriteTemplate("Weg", R"(<query name="Rows">delete from DEVICE</query>{{Count}})");
    EXPECT_THROW(PagesOf(free, "Weg"), Exception);
}

TEST_F(Reports, LabelsFillTheirSheets) {
    auto& labels = static_cast<CBarcodeJob&>(*CBarcodeJob::GetOrCreateManager().Jobs().front());
    InNextDialog([](Form& dialog) {
        dialog.Type("Vorsatz", "INV-");
        dialog.Type("Anzahl", "25");
        dialog.Type("Text", "Muster GmbH");
        dialog.Screenshot("Labels");
        dialog.Press("OK");
    });
    ASSERT_TRUE(labels.ExecuteExtraDialog());
    for (const QString& report : labels.GetReportNames()) {
        const QStringList pages = PagesOf(labels, report);
        EXPECT_EQ(pages.size(), report.contains("bogen") ? 2 : 25);
        EXPECT_THAT(pages.back().toStdString(), HasSubstr("INV-000025"));
    }
}

TEST_F(Reports, MenusLeadToThePreviewAndToTheUsersCopies) {
    QMenu menu;
    QAction* templates = menu.addAction("Vorlagen");
    QAction* preview = menu.addAction("Seitenansicht");
    manager.SetMenus(templates, preview, nullptr);

    InNextDialog([](Form& window) {
        EXPECT_TRUE(CManager::IsBusy());
        window.Screenshot("Preview");
        ChooseNextFile(TempPath("List.pdf"));
        window.Key("Strg+S");
        window.Key("Esc");
    });
    Platform::SubItems(preview).front()->trigger();
    EXPECT_TRUE(Platform::ReadFile(TempPath("List.pdf")).startsWith("%PDF"));

    InNextDialog([this](Form& dialog) {
        EXPECT_FALSE(dialog.IsEnabled("Löschen"));
        InNextDialog([](Form& editor) {
            editor.Screenshot("TemplateEditor");
            editor.Find<QPlainTextEdit>("fE_Text")->setPlainText("Geändert");
            editor.Press("Speichern");
        });
        dialog.Press("Bearbeiten");
        InNextDialog([](Form& name) { name.Key("Eingabe"); });
        dialog.Press("Kopieren");
        dialog.Screenshot("ReportManager");
        dialog.SelectRow("Liste");
        AnswerNext(kMR_Yes);
        dialog.Press("Löschen");
        EXPECT_EQ(job.GetReportFile("Liste"), job.GetShippedFile("Liste"));
        dialog.Press("Schließen");
    });
    templates->trigger();
    EXPECT_THAT(PagesOf(job, "Liste (Kopie)"), ElementsAre("Geändert"));
}

TEST_F(Reports, TheLogoIsChosenOnceForAll) {
    QImage logo(300, 100, QImage::Format_RGB32);
    logo.fill(Qt::darkCyan);
    logo.save(TempPath("Logo.png"));
    InNextDialog([](Form& dialog) {
        ChooseNextFile(TempPath("Logo.png"));
        dialog.Press("Wählen");
        dialog.Screenshot("Logo");
        dialog.Press("OK");
    });
    CManager::ExecuteLogoDLG();
    job.Title = "Mit Logo";
    const QString file = job.ExportReport(
        "Datenblatt", {.Path = qEnvironmentVariable("VX_SCREENSHOTS", TempPath()), .ShowDialog = false})[0];
    EXPECT_TRUE(Platform::ReadFile(file).contains("/Width 300"));
}

/// The list of 250 devices and as many more as asked for, of which the last is "INV-LETZTES", of a kind whose name
/// is longer than any word before it.
class LongLists : public Reports {
protected:
    explicit LongLists(int more = 3'000) {
        database.Execute("execute block (N integer = ?) as declare I integer = 251; begin "
                         "while (I <= 250 + N) do begin insert into DEVICE values (:I, 'INV-' || :I, "
                         "'Bohrmaschine', 'Halle 1', null, 7.5, 1, null); I = I + 1; end "
                         "insert into DEVICE values (:I, 'INV-LETZTES', 'Schutzleiterprüfadapterkabel', 'Halle 9', "
                         "null, 1, 0, null); end",
                         more);
        query.Refresh();
    }

    /// The numbers of the devices, in the order in which the pages show them.
    static QStringList NumbersOn(const QStringList& pages) {
        static const QRegularExpression kNumber(R"(INV-(\d+|LETZTES))");
        QStringList numbers;
        for (const QRegularExpressionMatch& match : kNumber.globalMatch(pages.join(' ')))
            numbers << match.captured();
        return numbers;
    }

    static QStringList AllNumbers(int count) {
        QStringList numbers;
        for (int id = 1; id < count; ++id)
            numbers << (id <= 250 ? QString("INV-%1").arg(id, 4, 10, QChar('0')) : QString("INV-%1").arg(id));
        return numbers << "INV-LETZTES";
    }
};

TEST_F(LongLists, ArePaginatedAsTheirPagesAreAskedForKeepingFewOfThem) {
    std::vector<std::pair<int, int>> layout;
    job.OnProgress = [&](int stage, int done, int count) {
        if (stage == AJob::kPagesStage)
            layout.emplace_back(done, count);
    };
    const auto document = job.Compose("Liste", job.ReadTemplate("Liste"));
    // Only the first hundred rows are set for the first page.
    EXPECT_FALSE(document->IsComplete());
    EXPECT_LE(document->PageCount(), 3);
    EXPECT_THAT(layout, ElementsAre(std::pair(100, 3'251)));

    // Asked for out of order, pages are laid out and then laid out again from where their rows begin.
    QImage paper(200, 283, QImage::Format_RGB32);
    QPainter painter(&paper);
    document->Paint(painter, 40, paper.rect());
    EXPECT_FALSE(document->IsComplete());
    document->LayOutAll();
    const int count = document->PageCount();
    EXPECT_GT(count, 50);
    for (const int page : {count - 1, 0, count / 2, 1, count - 2}) {
        document->Paint(painter, page, paper.rect());
        EXPECT_LE(document->KeptPages(), CDocument::kKeptPages);
    }
    for (int page = 0; page < count; ++page) {
        document->Paint(painter, page, paper.rect());
        ASSERT_LE(document->KeptPages(), CDocument::kKeptPages) << page;
    }
    EXPECT_THROW(document->Paint(painter, count, paper.rect()), Exception);
    painter.end();

    // Its PDF has every row once and in order, the last device on the last page, and the count in every footer; so
    // has that of the list once it knows all its keys.
    job.OnProgress = {};
    QFile file(TempPath("Seitenweise.pdf"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    WritePdf(*document, file);
    file.close();
    for (const QStringList& pages : {PagesOf(file.fileName()), PagesOf(job, "Liste")}) {
        ASSERT_EQ(pages.size(), count);
        EXPECT_EQ(NumbersOn(pages), AllNumbers(3'251));
        // Its kind is not broken, as the widths of the columns are measured in the first and the last rows.
        EXPECT_THAT(pages.back().toStdString(), HasSubstr("INV-LETZTES Schutzleiterprüfadapterkabel Halle 9"));
        for (int page = 0; page < count; ++page)
            ASSERT_TRUE(pages[page].contains(QString("Seite %1 von %2").arg(page + 1).arg(count))) << page;
    }
}

TEST_F(LongLists, TheWidthsTakeALongTextOfTheLastRowsAsTheListSeesIt) {
    struct CCase {
        const char* Name;
        bool InTransaction;
        const char* Kind;
    };
    // Each kind is longer than any word before it: the column that had not measured it would break it.
    for (const auto& [name, inTransaction, kind] :
         {CCase{"committed by another workstation", false, "Schutzleiterprüfadapterverlängerung"},
          CCase{"written in the transaction still open", true, "Schutzleiterprüfadapterverlängerungsset"}}) {
        SCOPED_TRACE(name);
        // The list is read anew, as at its first preview.
        query.Refresh();
        std::optional<DB::CTransaction> transaction;
        if (inTransaction) {
            transaction.emplace(database);
            database.Execute("update DEVICE set KIND = ? where NR = 'INV-LETZTES'", kind);
        } else {
            database.Another()->Execute("update DEVICE set KIND = ? where NR = 'INV-LETZTES'", kind);
        }
        const QStringList pages = PagesOf(job, "Liste");
        ASSERT_FALSE(pages.isEmpty());
        EXPECT_THAT(pages.back().toStdString(), HasSubstr(QString("INV-LETZTES %1 Halle 9").arg(kind).toStdString()));
    }
}

TEST_F(LongLists, ACancelledExportLeavesNoFileAndAnOlderOneAsItWas) {
    const QString folder = TempPath("Abbruch");
    Platform::MakeFolder(folder);
    Platform::WriteFile(folder + "/Liste.pdf", "die alte Datei");
    std::vector<int> painted;
    job.OnProgress = [&](int stage, int done, int count) {
        if (stage == AJob::kPrintStage) {
            painted.push_back(done);
            EXPECT_GT(count, 50) << "the count is known before the first page is painted";
            if (done == 5)
                throw EAbort();
        }
    };
    for (const QString name : {"Liste.pdf", "Neu.pdf"}) {
        EXPECT_THROW(job.ExportReport("Liste", {.Path = folder + '/' + name, .ShowDialog = false}), EAbort);
        EXPECT_THAT(painted, ElementsAre(1, 2, 3, 4, 5));
        painted.clear();
    }
    EXPECT_EQ(Platform::ReadFile(folder + "/Liste.pdf"), "die alte Datei");
    // A caller's stream gets nothing either.
    QBuffer stream;
    stream.open(QIODevice::WriteOnly);
    EXPECT_THROW(job.ExportReport("Liste", stream), EAbort);
    EXPECT_EQ(stream.size(), 0);
    EXPECT_THAT(QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System), ElementsAre("Liste.pdf"));
}

TEST_F(LongLists, ThePreviewShowsTheFirstPageAtOnceAndCountsTheRestAsItGoes) {
    job.OnGetFilterText = {};
    QString firstCount, lastCount;
    int exported = 0;
    InNextDialog([&](Form& preview) {
        auto* page = preview.Window()->findChild<QSpinBox*>();
        ASSERT_TRUE(page);
        firstCount = page->text();
        preview.Screenshot("ListPreview");
        // "Letzte Seite" lays out what is missing, in a window that tells how far it has come.
        // The windows that tell how far laying out and saving have come.
        QTimer watch;
        QSet<QString> shot;
        Platform::Connect(&watch, &QTimer::timeout, &watch, [&] {
            for (QWidget* window : QApplication::topLevelWidgets()) {
                auto* progress = window->isVisible() ? dynamic_cast<TProgressDLG*>(window) : nullptr;
                if (!progress || progress->findChild<QProgressBar*>()->value() == 0)
                    continue;
                const bool isSaving = Form(window).Text("fLabel2").startsWith("Seite");
                if (const QString name = isSaving ? "ListSaveProgress" : "ListPreviewProgress"; !shot.contains(name)) {
                    Form(window).Screenshot(name);
                    shot << name;
                }
            }
        });
        watch.start(50);
        preview.Press("Letzte Seite");
        lastCount = page->text();
        preview.Screenshot("ListPreviewLast");
        ChooseNextFile(TempPath("Vorschau.pdf"));
        preview.Key("Strg+S");
        exported = int(PagesOf(job, "Liste").size());
        preview.Close();
    });
    EXPECT_TRUE(job.PrintReport("Liste", true));
    EXPECT_THAT(firstCount.toStdString(), testing::MatchesRegex("Seite 1 von mindestens [0-9]+"));
    EXPECT_EQ(lastCount, QString("Seite %1 von %1").arg(exported));
    EXPECT_TRUE(Platform::ReadFile(TempPath("Vorschau.pdf")).startsWith("%PDF"));
}

TEST_F(LongLists, ACancelOrClosingThePreviewStopsItsWorkAtOnce) {
    // Each row that is set is counted.
    int rowsSet = 0;
    job.AddVariable("Gesetzt", [&](const IRow&) { return Variant(QString::number(++rowsSet)); });
    job.WriteTemplate("Gezählt",
                      QString(job.ReadTemplate("Liste"))
                          .replace("{{Value}}</td>{{/Cells}}", "{{Value}}</td>{{/Cells}}<td>{{Gesetzt}}</td>"));
    bool cancels = true;
    job.OnProgress = [&](int stage, int done, int) {
        if (cancels && stage == AJob::kPagesStage && done >= 1'000)
            throw EAbort();
    };
    QString cancelled;
    int setWhenClosed = 0;
    InNextDialog([&](Form& preview) {
        auto* page = preview.Window()->findChild<QSpinBox*>();
        preview.Press("Letzte Seite");
        EXPECT_TRUE(preview.IsOpen());
        cancelled = page->text();
        cancels = false;
        for (int i = 0; i < 3; ++i)
            Platform::ProcessMessages();
        preview.Close();
        setWhenClosed = rowsSet;
    });
    EXPECT_TRUE(job.PrintReport("Gezählt", true));
    for (int i = 0; i < 10; ++i)
        Platform::ProcessMessages();
    EXPECT_THAT(cancelled.toStdString(), testing::MatchesRegex("Seite [0-9]+ von mindestens [0-9]+"));
    EXPECT_LT(setWhenClosed, 3'251);
    EXPECT_EQ(rowsSet, setWhenClosed);
}

/// One analysis of two devices: a hazard with two measures, one without any.
class HazardAnalyses : public CDatabaseTest {
protected:
    HazardAnalyses() {
        const DB::TID customer = GivenCustomer("ACME");
        for (const char* number : {"A-1", "A-2"})
            Given("THA_HAZARD_ANALYSIS_LIST",
                  {{"K_DEVICE_ID", GivenDevice(number, {{"CUST_ID", customer}})}, {"K_HAZARD_ANALYSIS_ID", fAnalysis}});
        GivenDevice("B-1");
        const DB::TID cable = GivenHazard(1, "Beschädigte Leitung", "Zuleitung");
        GivenMeasure(cable, 1, "Sichtprüfung vor jeder Benutzung", 1);
        GivenMeasure(cable, 2, "Leitung mit Knickschutz verwenden", 0);
        GivenHazard(2, "Heiße Oberfläche", "Gehäuse");
        Given("THA_HAZARD_ANALYSIS", {{"F_NO", "GB-2"}, {"F_TESTER_NAME", "Otto Prüfer"}});

        query.setSQL_Table("THA_HAZARD_ANALYSIS");
        query.KeyField = "K_ID";
        query.Open();
    }

    DB::TID GivenHazard(int itemNo, const QString& name, const QString& spot) {
        return Given("THA_HAZARD_ANALYSIS_ITEM", {{"K_OWNER_ID", fAnalysis},
                                                  {"F_ITEM_NO", itemNo},
                                                  {"F_DSGN", name},
                                                  {"F_HAZARDSPOT", spot},
                                                  {"K_HAZARD_CLASS_ID", 2}});
    }
    void GivenMeasure(DB::TID hazard, int itemNo, const QString& name, int implemented) {
        Given("THA_SAFETY_GUIDELINE_ITEM", {{"K_OWNER_ID", hazard},
                                            {"K_HAZARDANALYSIS_ID", fAnalysis},
                                            {"F_ITEM_NO", itemNo},
                                            {"F_DSGN", name},
                                            {"F_RESPONSIBLE", "Meister Klein"},
                                            {"K_IMPLEMENTED_ID", implemented}});
    }

    const DB::TID fAnalysis = Given("THA_HAZARD_ANALYSIS", {{"F_NO", "GB-1"},
                                                            {"F_TESTER_NAME", "Eva Klein"},
                                                            {"K_HAZARD_CLASS_ID", 3},
                                                            {"F_VISUALTEST", 1},
                                                            {"F_DSCR", "Bohrmaschinen der Werkstatt"}});
    TCTL_Query query{nullptr, &Connection};
    CManager manager{std::make_unique<VX_FR::CHazardAnalysisJob>(&query)};
};

TEST_F(HazardAnalyses, PrintWithTheirDevicesHazardsAndMeasures) {
    AJob& job = *manager.Jobs().front();
    EXPECT_EQ(job.GetReportNames().front(), "Gefährdungsbeurteilung");
    job.Filtered = true;
    job.Filter = "K_ID =" + QString::number(fAnalysis);
    const QStringList pages = PagesOf(job, "");
    ASSERT_EQ(pages.size(), 1);
    const std::string page = pages.front().toStdString();
    EXPECT_THAT(page, HasSubstr("Gefährdungsbeurteilung Nr. GB-1"));
    EXPECT_THAT(page, HasSubstr("Erhöhte Beanspruchung/Gefährdung"));
    EXPECT_THAT(page, HasSubstr("Prüfungen Sichtprüfung"));
    EXPECT_THAT(page, HasSubstr("ACME A-2"));
    EXPECT_THAT(page, Not(HasSubstr(" B-1")));
    EXPECT_THAT(page, Not(HasSubstr("GB-2")));
    EXPECT_THAT(page, testing::ContainsRegex("1 Beschädigte Leitung Zuleitung .*"
                                             "› Sichtprüfung vor jeder Benutzung umgesetzt .*"
                                             "› Leitung mit Knickschutz verwenden offen .*"
                                             "2 Heiße Oberfläche Gehäuse .* Keine Schutzmaßnahme festgelegt."));
}

} // namespace
