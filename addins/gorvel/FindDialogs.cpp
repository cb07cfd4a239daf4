#include "addins/gorvel/FindDialogs.h"

#include "AddIn/Framework/List.h"
#include "AddIn/Framework/Utility/AddIn.h"
#include "Data/DataSet.h"
#include "Platform/Events.h"
#include "addins/gorvel/Cardo.h"
#include "addins/gorvel/Find.h"
#include "ui_DLG_FindBase.h"

#include <QButtonGroup>

namespace Gorvel {
namespace {

template <class Executor>
std::unique_ptr<AFind_Base> Make() {
    return std::make_unique<Executor>();
}

const CFindRow kDeviceFind{.Name = "DLG_Device_Find",
                           .Caption = "Arbeitsmittel suchen & öffnen bzw. prüfen",
                           .HelpContext = 4001,
                           .Table = KW::kTD_Device,
                           .NumberFields = {"DEV_NO", "SERIAL_NO", "F_TAG_NO"},
                           .FoundCaption = "Gefundenes Arbeitsmittel",
                           .TextKey = "Search_Device_Text",
                           .NumberKey = "Search_NumberDevice",
                           .CreateExecutor = Make<CFind_Device>};

const CFindRow kFacilityFind{.Name = "DLG_EI_Facility_Find",
                             .Caption = "Anlage suchen & öffnen",
                             .HelpContext = 4003,
                             .Table = KW::kTD_Facility,
                             .NumberFields = {"F_NO", "F_DSGN"},
                             .TextKey = "Search_EI_Facility_Text",
                             .NumberKey = "Search_NumberEI_Facility",
                             .CreateExecutor = Make<CFind_EI_Facility>,
                             .AnswersId = true};

const CFindRow k0100Find{.Name = "DLG_0100_Find",
                         .Caption = "Installationsbericht suchen & öffnen",
                         .HelpContext = 4000,
                         .Table = KW::kTD_VDE0100Report,
                         .LabelField = "F_BERICHTS_NR",
                         .TextKey = "Search_0100_Text",
                         .CreateExecutor = Make<CFind_0100>};

// Due dates share what the device dialog remembers.
const CFindRow kDueDateFind{.Name = "DLG_DevDueDate_Find",
                            .Caption = "Termin suchen & öffnen",
                            .HelpContext = 4001,
                            .Table = KW::kTD_DueDate,
                            .NumberFields = {"LD_DEV_NO", "LD_SERIAL_NO"},
                            .FoundCaption = "Gefundener Termin",
                            .TextKey = "Search_Device_Text",
                            .NumberKey = "Search_NumberDevice",
                            .CreateExecutor = Make<CFind_DeviceDueDate>};

const CFindRow kTestReportFind{.Name = "DLG_DevTestReport_Find",
                               .Caption = "Prüfbericht suchen & öffnen",
                               .HelpContext = 4000,
                               .Table = KW::kTD_TestReport,
                               .Label = "&Inventar-Nr.:",
                               .TextKey = "Search_DevTestReport_Text",
                               .CreateExecutor = Make<CFind_DeviceTestReport>};

} // namespace
} // namespace Gorvel

using namespace Gorvel;

TDLG_FindBase::TDLG_FindBase(const CFindRow& row, QObject* owner)
    : TForm(owner), fRow(row), fUi(std::make_unique<Ui::DLG_FindBase>()) {
    SetupUi(*fUi);
    setObjectName(row.Name);
    setWindowTitle(QString::fromUtf8(row.Caption));
    HelpContext = row.HelpContext;
    SetButtonResult(fUi->fcxBtn_Find, kMR_Ok);
    SetButtonResult(fUi->fcxBtn_Cancel, kMR_Cancel);
    SetDefaultButton(fUi->fcxBtn_Find);
    Platform::SetOnClick(fUi->fcxBtn_Help, [this] { AWU::AAddIn::Get().ExecuteHelp(this); });
    Platform::Connect(fUi->fcxEdit, &QLineEdit::textChanged, this, [this] { UpdateFindButton(); });

    fNumbers = new QButtonGroup(this);
    const QList<QRadioButton*> numbers{fUi->fRB_Number1, fUi->fRB_Number2, fUi->fRB_Number3};
    const AW::CLST list(row.Table);
    const TDataSet* dataSet = list.GetDataSet();
    for (int index = 0; index < numbers.size(); ++index) {
        QRadioButton* button = numbers[index];
        if (index >= std::ssize(row.NumberFields)) {
            button->hide();
            continue;
        }
        fNumbers->addButton(button, index);
        if (const TField* field = dataSet ? dataSet->FindField(row.NumberFields[index]) : nullptr)
            button->setText(button->text() + field->Label());
    }
    fUi->fcxRG_SearchNumber->setVisible(!row.NumberFields.empty());
    fUi->fL_Edit->setVisible(row.NumberFields.empty());
    if (row.LabelField)
        if (const TField* field = dataSet ? dataSet->FindField(row.LabelField) : nullptr)
            fUi->fL_Edit->setText(field->Label() + ":");
    if (row.Label)
        fUi->fL_Edit->setText(QString::fromUtf8(row.Label));

    fFound = new QButtonGroup(this);
    fFound->addButton(fUi->fRB_Open, 0);
    fFound->addButton(fUi->fRB_Test, 1);
    if (row.FoundCaption)
        fUi->fcxRG_FoundDevice->setTitle(QString::fromUtf8(row.FoundCaption));
    fUi->fcxRG_FoundDevice->setVisible(row.FoundCaption && !AWU::AAddIn::Get().IsHostApp5());
    for (QButtonGroup* group : {fNumbers, fFound})
        Platform::Connect(group, &QButtonGroup::idClicked, this, [this] {
            if (!fFilling)
                FocusControl(fUi->fcxEdit);
        });
    ArrangeEdit();
    Options().LoadFormPlacement(*this, false);
}

TDLG_FindBase::~TDLG_FindBase() = default;

void TDLG_FindBase::ArrangeEdit() {
    adjustSize();
    setFixedHeight(sizeHint().height());
}

void TDLG_FindBase::UpdateFindButton() {
    fUi->fcxBtn_Find->setEnabled(!fUi->fcxEdit->text().isEmpty());
}

void TDLG_FindBase::FormShow() {
    FocusControl(fUi->fcxEdit);
    // The remembered number is offered selected, so that the next one typed replaces it.
    fUi->fcxEdit->selectAll();
}

void TDLG_FindBase::FormActivate() {
    FocusControl(fUi->fcxEdit);
}

void TDLG_FindBase::FormClose(ECloseAction& /*action*/) {
    Options().SaveFormPlacement(*this, false);
}

int TDLG_FindBase::DoExecute() {
    CCardo& options = Options();
    fFilling = true;
    fUi->fcxEdit->setText(options.GetSearchText(fRow.TextKey));
    UpdateFindButton();
    const bool offersTest = fUi->fcxRG_FoundDevice->isVisibleTo(this);
    fFound->button(offersTest && !options.GetSearch_OpenDevice() ? 1 : 0)->setChecked(true);
    if (fRow.NumberKey) {
        // A choice that this dialog does not have selects the first.
        const int remembered = options.GetInt(fRow.NumberKey, 0);
        QAbstractButton* number = fNumbers->button(remembered);
        (number ? number : fNumbers->button(0))->setChecked(true);
    }
    fFilling = false;

    std::int64_t found = 0;
    if (ShowModal() == kMR_Ok) {
        const CFindParameter parameter(fUi->fcxEdit->text(), fRow.NumberKey ? std::max(fNumbers->checkedId(), 0) : 0,
                                       std::max(fFound->checkedId(), 0));
        found = fRow.CreateExecutor()->Execute(parameter, FContains);
    }
    options.SetSearchText(fRow.TextKey, fUi->fcxEdit->text());
    if (fRow.FoundCaption)
        options.SetSearch_OpenDevice(fFound->checkedId() <= 0);
    if (fRow.NumberKey)
        options.WriteInt(fRow.NumberKey, std::max(fNumbers->checkedId(), 0));
    return fRow.AnswersId ? static_cast<int>(found & 0xFFFFFFFF) : 0;
}

TDLG_Device_Find::TDLG_Device_Find(QObject* owner) : TDLG_FindBase(kDeviceFind, owner) {}
TDLG_EI_Facility_Find::TDLG_EI_Facility_Find(QObject* owner) : TDLG_FindBase(kFacilityFind, owner) {}
TDLG_0100_Find::TDLG_0100_Find(QObject* owner) : TDLG_FindBase(k0100Find, owner) {}
TDLG_DevDueDate_Find::TDLG_DevDueDate_Find(QObject* owner) : TDLG_FindBase(kDueDateFind, owner) {}
TDLG_DevTestReport_Find::TDLG_DevTestReport_Find(QObject* owner) : TDLG_FindBase(kTestReportFind, owner) {}
