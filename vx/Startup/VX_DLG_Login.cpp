#include "vx/Startup/VX_DLG_Login.h"

#include "BTL/Cursor.h"
#include "Base/Options/DBOptions.h"
#include "Platform/Events.h"
#include "Platform/FileDialogs.h"
#include "Platform/Form.h"
#include "Rights/Privileges.h"
#include "ui_VX_DLG_Login.h"

#include <QScopedValueRollback>

namespace {

/// In the order of the box.
const QList<DB::EProtocol> kProtocols{DB::kPR_Local, DB::kPR_NetBEUI, DB::kPR_TCP, DB::kPR_Novell};

constexpr char kFileFilter[] = "Datenbank-Datei|*.fb;*.fdb;*.ib;*.gdb;*.gd|Firebird-Datenbank-Datei|*.fb;*.fdb|"
                               "InterBase-Datenbank-Datei|*.ib|InterBase-Datenbank-Datei (alt)|*.gdb;*.gd|"
                               "Alle Dateien|*.*";

} // namespace

BTL::GAuto_FormCreator<TVX_DLG_Login> gVX_DLG_Login;

TVX_DLG_Login::TVX_DLG_Login() : TBase_DLG(nullptr, {.FormNo = 380000}), fUi(std::make_unique<Ui::VX_DLG_Login>()) {
    SetupContent(*fUi);
    auto* path = new TCTL_Edit;
    fUi->fE_Path->setLineEdit(path);
    Platform::OfferCompletions(*fUi->fE_Path);
    path->DragAcceptFiles = true;
    path->Buttons.SetVisibleButtons({kCB_Ellipsis});
    path->Buttons.OnButtonClick = [this](QObject*, EControlButton, bool& doDefault) {
        doDefault = false;
        ChoosePath();
    };
    fUi->fE_BranchNo->SetValueType(TCTL_Edit::kEVT_Int);
    Platform::Connect(fUi->fE_BranchNo, &TCTL_Edit::Changed, this, [this] { CheckBranchChange(); });
    Platform::SetOnClick(fUi->fBtn_TestConnection, [this] { TestConnection(); });
}

TVX_DLG_Login::~TVX_DLG_Login() = default;

bool TVX_DLG_Login::Execute(VX::CDBOptions& options) {
    const QScopedValueRollback bound(fOptions, &options);
    fUi->fE_Path->clear();
    fUi->fE_Path->addItems(options.RecentPaths.split(',', Qt::SkipEmptyParts));
    fUi->fE_Path->setEditText(options.LoginData.getDatabaseURL());
    fUi->fCB_Protocol->setCurrentIndex(kProtocols.indexOf(options.LoginData.Protocol));
    fUi->fE_BranchNo->SetIntValue(options.BranchNo);
    fUi->fCB_LoginOnProgramStart->setChecked(options.LoginOnProgramStart);
    FocusControl(fUi->fE_Path);
    if (ShowModal() != kMR_Ok)
        return false;
    DialogToData(options);
    return true;
}

void TVX_DLG_Login::DialogToData(VX::CDBOptions& options) const {
    const auto path = fUi->fE_Path->currentText().trimmed();
    if (!options.RecentPaths.contains(path))
        options.RecentPaths += (options.RecentPaths.isEmpty() ? "" : ",") + path;
    options.LoginData.Dialect = DB::kSD_Firebird;
    options.LoginData.setDatabaseURL(path);
    // "server:path" has made it TCP, which "Lokal" does not take back.
    if (const auto protocol = kProtocols.value(fUi->fCB_Protocol->currentIndex()); protocol != DB::kPR_Local)
        options.LoginData.Protocol = protocol;
    options.BranchNo = fUi->fE_BranchNo->GetIntValue();
    options.LoginOnProgramStart = fUi->fCB_LoginOnProgramStart->isChecked();
}

void TVX_DLG_Login::ChoosePath() {
    const auto file =
        Platform::ChooseFileToOpen({.Title = "Datenbank", .Path = fUi->fE_Path->currentText(), .Filter = kFileFilter});
    if (!file.isEmpty())
        fUi->fE_Path->setEditText(file);
}

void TVX_DLG_Login::CheckBranchChange() {
    if (fOptions && fUi->fE_BranchNo->GetIntValue() != fOptions->BranchNo && !DB::DbRefusalDialog(DB::kDBP_SetBranchNo))
        fUi->fE_BranchNo->SetIntValue(fOptions->BranchNo);
}

void TVX_DLG_Login::TestConnection() {
    VX::CDBOptions trial = *fOptions;
    DialogToData(trial);
    {
        // No event is handled meanwhile, so a second test cannot begin.
        const BTL::CHourGlassCursor waiting;
        trial.LoginData.CheckConnectionValues();
    }
    Platform::ShowInformation("Die Verbindung zur Datenbank wurde hergestellt.");
}
