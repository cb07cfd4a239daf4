#include "addins/mivor/U_MV_DLG_VisualTest.h"

#include "BTL/ControlUtilities.h"
#include "Data/Controls/DataControls.h"
#include "Data/DataSet.h"
#include "Platform/Rtf.h"
#include "addins/mivor/U_MV_DB.h"
#include "ui_DLG_Memo.h"
#include "ui_DLG_VisualTest.h"

#include <QKeyEvent>

namespace {

constexpr int kHelpContext = 251000;

} // namespace

void MV::ShowMemo(QTextEdit& edit, const QByteArray& text) {
    const QString memo = QString::fromUtf8(text);
    if (Platform::IsRtf(memo))
        Platform::ReadRtf(memo, *edit.document());
    else
        edit.setPlainText(memo);
}

TMV_DLG_VisualTest::TMV_DLG_VisualTest(QObject* owner)
    : TForm(owner), fUi(std::make_unique<Ui::MV_DLG_VisualTest>()), fDataSource(new TDataSource(this)) {
    SetupUi(*fUi);
    HelpContext = kHelpContext;
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
    DB::BindControls(fUi->fTabSheet_Result, fDataSource);
    SetButtonResult(fUi->fBtnOK, kMR_Ok);
    SetButtonResult(fUi->fBtnCancel, kMR_Cancel);
    SetDefaultButton(fUi->fBtnOK);
    Platform::Connect(fUi->fPageControl, &QTabWidget::currentChanged, this,
                      [this](int page) { HelpContext = kHelpContext + page; });
    Platform::SetOnClick(fUi->fBtnHelp, [this] { BTL::ExecHelp(this); });
}

TMV_DLG_VisualTest::~TMV_DLG_VisualTest() = default;

bool TMV_DLG_VisualTest::Execute(TDataSet* items) {
    fUi->fPageControl->setCurrentIndex(0);
    fDataSource->SetDataSet(items);
    if (TMV_DB* module = TMV_DB::Current())
        fUi->fCB_Result->SetList(&module->Results(), "K_ID", "F_TEXT");
    // The memo comes from the current row's work step, with a database road of its own.
    fUi->fMemo->clear();
    if (items && items->IsActive() && !items->IsEmpty()) {
        VXRO::AwCDatabase database;
        if (const auto* step = VXRO::AwCWsVisualTest::GetRecord(&database, items->FieldByName("K_WS")->AsLargeInt()))
            MV::ShowMemo(*fUi->fMemo, step->_GetMemo());
    }
    fUi->fPageControl->setTabVisible(1, !fUi->fMemo->toPlainText().isEmpty());
    // What was answered before is kept; a cancelled step keeps the answer it had.
    if (items)
        items->CheckBrowseMode();
    const bool confirmed = ShowModal() == kMR_Ok;
    if (!confirmed && items && items->IsEditing())
        items->Cancel();
    return confirmed;
}

void TMV_DLG_VisualTest::FormShow() {
    FocusControl(fUi->fCB_Result);
}

TMV_DLG_Memo::TMV_DLG_Memo(QObject* owner) : TForm(owner), fUi(std::make_unique<Ui::MV_DLG_Memo>()) {
    SetupUi(*fUi);
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
    SetButtonResult(fUi->fBtn_Ok, kMR_Ok);
    SetDefaultButton(fUi->fBtn_Ok);
}

TMV_DLG_Memo::~TMV_DLG_Memo() = default;

void TMV_DLG_Memo::Execute(const QByteArray& text) {
    MV::ShowMemo(*fUi->fMemo, text);
    ShowModal();
}

void TMV_DLG_Memo::keyPressEvent(QKeyEvent* event) {
    if (MV::IsPlainEscape(*event))
        return fUi->fBtn_Ok->click();
    TForm::keyPressEvent(event);
}

bool MV::IsPlainEscape(const QKeyEvent& event) {
    return event.key() == Qt::Key_Escape && !(event.modifiers() & ~Qt::KeypadModifier);
}
