#include "tools/zelmor/SQL_DLG.h"

#include "BTL/Folders.h"
#include "BTL/Scopes.h"
#include "DB/AsciiExport.h"
#include "DB/Database.h"
#include "Platform/Events.h"
#include "Platform/FileDialogs.h"
#include "Platform/Files.h"
#include "RO/Database.h"
#include "tools/zelmor/DataSet_LST.h"
#include "tools/zelmor/GridCommands.h"
#include "tools/zelmor/SQL_DM.h"
#include "tools/zelmor/Texts.h"
#include "tools/zelmor/Utilities.h"
#include "ui_SQL_DLG.h"

#include <QMenuBar>
#include <QTextBlock>

namespace {

constexpr char kFilter[] = "SQL-Datei  (*.sql)|*.sql|Textdatei  (*.txt)|*.txt|Alle Dateien  (*.*)|*.*";

} // namespace

BTL::GAuto_FormCreator<TZLM_SQL_DLG> gTZLM_SQL_DLG;

TZLM_SQL_DLG::TZLM_SQL_DLG(QObject* owner) : TZLM_Base_Form(owner), fUi(std::make_unique<Ui::ZLM_SQL_DLG>()) {
    SetupUi(*fUi);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    HelpContext = 18070000;
    for (auto [page, context] :
         {std::pair(fUi->fTS_SQL, 18070001), std::pair(fUi->fTS_Script, 18071000), std::pair(fUi->fTS_Table, 18072000),
          std::pair(fUi->fTS_Generator, 18073000), std::pair(fUi->fTS_SqlMonitor, 18074000)})
        page->setProperty("helpContext", context);
    fFolder = BTL::GetUserDataPath() + "SQL/";
    BTL::ForceDirectories(fFolder);
    CreateMenus();

    fUi->fG_SQL->SetDataSource(&fDS_SQL);
    fUi->fN_SQL->SetDataSource(&fDS_SQL);
    fUi->fG_Generator->SetDataSource(&fDS_Generators);
    fUi->fG_Generator->SetOptions(kGO_Sorting | kGO_Editing);
    fUi->fN_Generator->SetDataSource(&fDS_Generators);
    for (auto* button : {fUi->fBtn_OpenSQL, fUi->fBtn_OpenScript})
        Platform::SetOnClick(button, [this] { LoadFile(); });
    for (auto* button : {fUi->fBtn_SaveSQL, fUi->fBtn_SaveScript})
        Platform::SetOnClick(button, [this] { SaveFile(); });
    for (auto* button : {fUi->fBtn_HelpSQL, fUi->fBtn_HelpScript, fUi->fBtn_HelpTable, fUi->fBtn_HelpGenerator})
        AddHelp(button);
    Platform::SetOnClick(fUi->fBtn_RunSQL, [this] { RunSQL(); });
    Platform::SetOnClick(fUi->fBtn_RunScript, [this] { RunScript(); });
    Platform::SetOnClick(fUi->fBtn_OpenTable, [this] { OpenSelectedTable(); });
    Platform::Connect(fUi->fLB_Tables, &QListWidget::itemDoubleClicked, this, [this] { OpenSelectedTable(); });
    SetOnEnter(fUi->fLB_Tables, [this] { OpenSelectedTable(); });
    Platform::SetOnClick(fUi->fBtn_Clear, [this] {
        fUi->fM_SqlMonitor->clear();
        if (fDataModule)
            fDataModule->ClearMonitor();
    });
    Platform::SetOnClick(fUi->fBtn_Find, [this] { ZLM::FindInCurrentField(*fUi->fG_SQL); });
    Platform::SetOnClick(fUi->fBtn_FindNext, [this] { ZLM::FindInCurrentField(*fUi->fG_SQL, true); });
    Platform::Connect(fUi->fPageControl, &QTabWidget::currentChanged, this, [this] { fPageControlChange(); });
    fUi->fPageControl->setCurrentWidget(fUi->fTS_SQL);
}

TZLM_SQL_DLG::~TZLM_SQL_DLG() = default;

void TZLM_SQL_DLG::CreateMenus() {
    auto* file = menuBar()->addMenu("&Datei");
    fMenu_Open = file->addAction("Öffnen...");
    Platform::SetOnClick(fMenu_Open, [this] { LoadFile(); });
    fMenu_Save = file->addAction("Speichern...");
    Platform::SetOnClick(fMenu_Save, [this] { SaveFile(); });
    fMenu_AsciiExport = file->addAction("ASCII-Export...");
    Platform::SetOnClick(fMenu_AsciiExport,
                         [this] { Platform::Create<TDB_DLG_AsciiExport>()->Execute(fDS_SQL.DataSet(), "SQL", "SQL"); });
    file->addSeparator();
    auto* close = file->addAction("Schließen");
    close->setShortcut(QKeySequence("Ctrl+Q"));
    Platform::SetOnClick(close, [this] { Close(); });
    Platform::Connect(file, &QMenu::aboutToShow, this, [this] {
        fMenu_Open->setEnabled(ActiveLines());
        fMenu_Save->setEnabled(ActiveLines());
        fMenu_AsciiExport->setEnabled(fDS_SQL.DataSet() && fDS_SQL.DataSet()->IsActive());
    });

    auto* view = menuBar()->addMenu("&Ansicht");
    fMenu_Monitor = view->addAction("SQL-Monitor");
    fMenu_Monitor->setCheckable(true);
    Platform::Connect(fMenu_Monitor, &QAction::toggled, this, [this] { UpdateMonitor(); });

    auto* help = menuBar()->addMenu("&?");
    auto* helpItem = help->addAction("Hilfe");
    help->setDefaultAction(helpItem);
    AddHelp(helpItem);
    Platform::SetOnClick(help->addAction("Info"), [] { ShowProgramInfo(); });
}

bool TZLM_SQL_DLG::Execute(TZLM_SQL_DM& dataModule) {
    fDataModule = &dataModule;
    fDS_Generators.SetDataSet(&dataModule.fGenerators);
    if (fUi->fPageControl->currentWidget() == fUi->fTS_Generator)
        dataModule.LoadGenerators();
    const bool ok = ShowModal() == kMR_Ok;
    dataModule.ClearGenerators();
    fDS_SQL.SetDataSet(nullptr);
    return ok;
}

void TZLM_SQL_DLG::FormShow() {
    UpdateMonitor();
    TZLM_Base_Form::FormShow();
    if (QPlainTextEdit* memo = ActiveLines())
        FocusControl(memo);
}

void TZLM_SQL_DLG::FormHide() {
    if (fDataModule && !IsResuming())
        fDataModule->SetMonitorViewer({});
    TZLM_Base_Form::FormHide();
}

void TZLM_SQL_DLG::UpdateMonitor() {
    if (!fDataModule)
        return;
    // The monitor itself runs all the time; the check mark says whether the console shows what it has taken.
    if (fMenu_Monitor->isChecked()) {
        fUi->fM_SqlMonitor->setPlainText(fDataModule->Monitored().join('\n'));
        fDataModule->SetMonitorViewer([this](const QString& text) { SqlMonitorOnSQL(text); });
    } else {
        fDataModule->SetMonitorViewer({});
    }
}

void TZLM_SQL_DLG::SqlMonitorOnSQL(const QString& text) {
    fUi->fM_SqlMonitor->appendPlainText(text);
}

void TZLM_SQL_DLG::RunSQL() {
    // The statement stays in the memo whatever happens, and a failure leaves no stale rows behind.
    fDS_SQL.SetDataSet(nullptr);
    try {
        fDS_SQL.SetDataSet(fDataModule->RunStatement(fUi->fM_SQL->toPlainText().split('\n')));
    } catch (const DB::XDatabase& error) {
        throw Exception(QString("Die Datenbank hat die Anweisung nicht ausgeführt. Bitte berichtigen Sie sie und "
                                "führen Sie sie erneut aus.\n\n%1")
                            .arg(error.Message()));
    }
    fUi->fG_SQL->RebuildColumns();
}

void TZLM_SQL_DLG::RunScript() {
    int position;
    try {
        position = fDataModule->RunScript(fUi->fM_Script->toPlainText().split('\n'));
    } catch (const DB::XScriptError& error) {
        // The caret goes to the statement that failed before the message says which line it is.
        const QTextBlock line = fUi->fM_Script->document()->findBlockByNumber(error.Line() - 1);
        auto cursor = fUi->fM_Script->textCursor();
        cursor.setPosition(line.isValid() ? line.position() : 0);
        fUi->fM_Script->setTextCursor(cursor);
        fUi->fM_Script->setFocus();
        throw Exception(QString("Die Datenbank hat eine Anweisung des Skripts nicht ausgeführt; der Cursor steht auf "
                                "ihr. Was das Skript seit seinem Beginn oder seinem letzten COMMIT geändert hat, ist "
                                "zurückgenommen. Bitte berichtigen Sie die Anweisung und führen Sie den "
                                "zurückgenommenen Teil erneut aus.\n\n%1")
                            .arg(error.Message()));
    }
    if (position == -1) {
        ZLM::Ci18n::MessageBox1(ZLM::kIDS_ScriptDone, kMB_IconInformation);
        return;
    }
    auto cursor = fUi->fM_Script->textCursor();
    cursor.setPosition(position);
    fUi->fM_Script->setTextCursor(cursor);
}

QPlainTextEdit* TZLM_SQL_DLG::ActiveLines() const {
    if (fUi->fPageControl->currentWidget() == fUi->fTS_SQL)
        return fUi->fM_SQL;
    if (fUi->fPageControl->currentWidget() == fUi->fTS_Script)
        return fUi->fM_Script;
    return nullptr;
}

void TZLM_SQL_DLG::LoadFile() {
    QPlainTextEdit* memo = ActiveLines();
    if (!memo)
        return;
    const auto file = Platform::ChooseFileToOpen({.Path = fFolder, .Filter = kFilter, .DefaultExtension = "sql"});
    if (!file.isEmpty())
        memo->setPlainText(QString::fromUtf8(Platform::ReadFile(file)));
}

void TZLM_SQL_DLG::SaveFile() {
    QPlainTextEdit* memo = ActiveLines();
    if (!memo)
        return;
    const auto file = Platform::ChooseFileToSave({.Path = fFolder, .Filter = kFilter, .DefaultExtension = "sql"});
    if (!file.isEmpty())
        Platform::WriteFile(file, memo->toPlainText().toUtf8());
}

void TZLM_SQL_DLG::fPageControlChange() {
    QWidget* page = fUi->fPageControl->currentWidget();
    HelpContext = page->property("helpContext").toInt();
    // What the user types goes into the statement or the script.
    if (QPlainTextEdit* memo = ActiveLines())
        memo->setFocus();
    if (!fDataModule)
        return;
    if (page == fUi->fTS_Table && fUi->fLB_Tables->count() == 0) {
        if (RO::ADatabase* database = fDataModule->getDatabaseDef())
            for (const auto& entry : ZLM::ObjectDefList(database->Def(), true)) {
                auto* item = new QListWidgetItem(entry.Caption, fUi->fLB_Tables);
                item->setData(Qt::UserRole, entry.ClassNo);
            }
        if (fUi->fLB_Tables->count() > 0)
            fUi->fLB_Tables->setCurrentRow(0);
    } else if (page == fUi->fTS_Generator) {
        fDataModule->LoadGenerators();
    }
}

void TZLM_SQL_DLG::OpenSelectedTable() {
    QListWidgetItem* item = fUi->fLB_Tables->currentItem();
    RO::ADatabase* database = fDataModule ? fDataModule->getDatabaseDef() : nullptr;
    if (!item || !database)
        return;
    const BTL::CHideForm hidden(this);
    gTZLM_DataSet_LST->ShowTable(*database, item->data(Qt::UserRole).toInt(), true);
}
