#include "vx/Replication/ReplicationLists.h"

#include "BTL/Folders.h"
#include "Base/Texts.h"
#include "Data/Controls/TCTL_DBGrid.h"
#include "Data/Controls/TCTL_DBLookupCombo.h"
#include "Data/Controls/TCTL_DBMemo.h"
#include "Platform/MessageBox.h"
#include "Rights/Privileges.h"
#include "VXRO/Classes.h"
#include "ui_VX_DLG_ReplicationLog.h"
#include "vx/MasterData/TableManagers.h"

#include <QLayout>
#include <QSplitter>
#include <QTabWidget>
#include <QToolButton>

BTL::GAuto_FormCreator<TVX_ReplicationLog_DB> gVX_ReplicationLog_DB;
BTL::GAuto_FormCreator<TVX_ReplicationLog_LST> gVX_ReplicationLog_LST;
BTL::GAuto_FormCreator<TVX_ReplicationLog_DLG> gVX_ReplicationLog_DLG;

// The common list

void VX::AddReplicationListLinks(TBase_DbLST& list) {
    struct CLink {
        const char* Name;
        const char* Caption;
        const char* ShortCut;
        int ClassNo;
    };
    static constexpr CLink kLinks[] = {
        {"fMenu_ReplicationSchedule", "Replikationspläne...", "Ctrl+Alt+P", VXRO::kReplicationSchedule},
        {"fMenu_ReplicationClient", "Replikationsclients...", "Ctrl+Alt+C", VXRO::kReplicationClient},
        {"fMenu_ExportFilter", "Exportfilter...", "Ctrl+Alt+E", VXRO::kExportFilter},
        {"fMenu_ReplicationManagementLog", "Log...", "Ctrl+Alt+L", VXRO::kReplicationManagementLog},
    };
    // Each list leads to the others, not to itself.
    for (const CLink& link : kLinks)
        if (link.ClassNo != list.DataModule()->getClassNo())
            list.AddListLink(link.Caption, link.ClassNo, link.ShortCut)->setObjectName(link.Name);
}

TVX_ReplicationBase_LST::TVX_ReplicationBase_LST(QObject* owner, const CDBFormInitData& init)
    : TBase_DbLST(owner, init) {
    VX::AddReplicationListLinks(*this);
}

void VX::SetReplicationLookupHints(TCTL_DBLookupCombo* combo) {
    static constexpr std::pair<TCTL_DBLookupCombo::EButton, const char*> kHints[] = {
        {TCTL_DBLookupCombo::kChoose, "Die Datensatzauswahl der Tabelle öffnen."},
        {TCTL_DBLookupCombo::kClear, "Die Datensatzverknüpfung löschen."},
        {TCTL_DBLookupCombo::kEdit, "Den verknüpften Datensatz öffnen."},
        {TCTL_DBLookupCombo::kRefresh, "Die Nachschlagetabelle aktualisieren."},
    };
    for (const auto& [button, hint] : kHints)
        if (QToolButton* added = combo->Button(button))
            added->setToolTip(hint);
}

bool VX::NamesFiles(const TField& name, EIDS refusal) {
    const QString text = name.AsString();
    if (text.trimmed().isEmpty()) {
        Platform::ShowError(TDataSet::MissingText(name));
        return false;
    }
    if (BTL::HasValidFileNameChars(text, false))
        return true;
    Ci18n::MessageBox1_VA(refusal, kMB_IconError, text);
    return false;
}

// The log

TVX_ReplicationLog_DB::TVX_ReplicationLog_DB(QObject* owner)
    : TBase_DB(owner, &VX::CReplicationManagementLogTabMgr::Mgr, VXRO::kReplicationManagementLog) {
    SetListForm(gVX_ReplicationLog_LST);
    SetDialogForm(gVX_ReplicationLog_DLG);
}

TVX_ReplicationLog_LST::TVX_ReplicationLog_LST(QObject* owner)
    : TVX_ReplicationBase_LST(owner, {gVX_ReplicationLog_DB.CreateForm(), 10004000, KW::kDLG_ReplicationLog}),
      fRLog(new TCTL_DBMemo) {
    setWindowTitle("Replikations-Logs");
    FDBGrid->SetOption(kGO_Editing, true);
    fRLog->setObjectName("fRLog");
    fRLog->SetDataSource(FDataSource);
    fRLog->SetDataField("F_LOG");
    fRLog->SetReadOnly(true);
    fRLog->setLineWrapMode(QPlainTextEdit::NoWrap);
    auto* splitter = new QSplitter(Qt::Vertical);
    // The layout hands back the grid's old place, which is ours to free.
    delete FDBGrid->parentWidget()->layout()->replaceWidget(FDBGrid, splitter);
    splitter->addWidget(FDBGrid);
    splitter->addWidget(fRLog);
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 1);
}

void TVX_ReplicationLog_LST::FormShow() {
    TVX_ReplicationBase_LST::FormShow();
    fRLog->setVisible(DB::HasRpliPrivilege(DB::kRPP_SeeLog));
}

TVX_ReplicationLog_DLG::TVX_ReplicationLog_DLG(QObject* owner)
    : TBase_DbDLG_PageControl(owner, gVX_ReplicationLog_DB.CreateForm(), 10005000) {
    Ui::VX_DLG_ReplicationLog ui;
    SetupContent(ui);
    QWidget* info = AddFieldsPage("&Info", {"F_ACTION", "F_TASK", "F_START_TIME", "F_END_TIME"},
                                  {"Benutzerdefinierte Tätigkeit", "Tätigkeit", "Startzeitpunkt", "Endzeitpunkt"});
    info->setObjectName("fTS_Info");
    if (auto* task = info->findChild<TCTL_DBLookupCombo*>())
        task->AddButton(TCTL_DBLookupCombo::kRefresh);
    fLogPage = AddMemoPage("F_LOG", "&Log");
    fLogPage->setObjectName("fTS_Log");
    AddMemoPage("F_IMPORT_DATA", "Importdaten")->setObjectName("fTS_ImportData");
}

void TVX_ReplicationLog_DLG::FormShow() {
    TBase_DbDLG_PageControl::FormShow();
    const bool mayRead = DB::HasRpliPrivilege(DB::kRPP_SeeLog);
    QTabWidget* pages = PageControl();
    pages->setTabVisible(pages->indexOf(fLogPage), mayRead);
    if (!mayRead && pages->currentWidget() == fLogPage)
        pages->setCurrentIndex(0);
}
