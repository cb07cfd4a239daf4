#include "Base/Forms/Base_DbDLG.h"

#include "Base/Forms/Base_DbLST.h"
#include "Base/Forms/DetailPanel.h"
#include "Base/Forms/DocLinkFrame.h"
#include "Base/Options/Options.h"
#include "Base/Tables/Base_DB.h"
#include "Base/Tables/DB_Action.h"
#include "Data/Controls/TCTL_DBLookupCombo.h"
#include "Platform/Menu.h"
#include "RO/Database.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QTabWidget>

#include <ranges>

namespace {

/// With more fields a page gets two columns.
constexpr int kMaxSingleColumn = 10;

QString AsCaption(QString label) {
    return label.replace('&', "&&");
}

bool IsNamedFreeField(const RO::CFieldDef& field) {
    static const QRegularExpression shippedLabel(R"(^Benutzerfeld \d+$)");
    return field.Name.startsWith("F_USER_DEF_") && !shippedLabel.match(field.DialogDisplayLabel).hasMatch();
}

} // namespace

TDataSet* VX::GetDbDlgDataSet(KW::EDB_DLG_DataSet which) {
    const int number = which;
    const KW::ETableDialog table = KW::DB_DialogToTableDialog(KW::EDB_Dialog(number));
    for (const ADB_Action* action : ADB_Action::Running() | std::views::reverse) {
        if (number == 0 || (table != KW::kTD_None && table == DialogToTableDialog(action->DataModule()->DialogNo())))
            return action->DataSet();
    }
    return nullptr;
}

TBase_DbDLG::TBase_DbDLG(QObject* owner, TBase_DB* dataModule, int formNo)
    : TBase_DLG(owner, {.FormNo = formNo}),
      FDataSource(new TDataSource(this, dataModule->GetDLG_DataSet())),
      fDataModule(dataModule) {
    FDataSource->setObjectName("FDataSource");
    FDataSource->SetEnabled(false);
    OnClose = [this](QObject*, ECloseAction& action) { Closing(action); };
}

TBase_DB* TBase_DbDLG::DataModule() const {
    return fDataModule;
}

TDataSet* TBase_DbDLG::getDataSet() const {
    return fAction ? fAction->DataSet() : fDataModule->GetDLG_DataSet();
}

TBase_DbDLG::EMode TBase_DbDLG::Mode() const {
    return fMode;
}

TBase_DbForm::EOpenMode TBase_DbDLG::GetOpenMode() const {
    return fAction ? kOM_Edit : kOM_Closed;
}

bool TBase_DbDLG::getCanModify() const {
    return fAction && fAction->ReadOnlyReason().isEmpty() && !fReadOnly;
}

void TBase_DbDLG::SetReadOnly(bool readOnly) {
    fReadOnly = readOnly;
    if (fAction)
        ShowReadOnly(!getCanModify());
}

void TBase_DbDLG::SetCaption(const QString& caption) {
    if (fCaption.isEmpty())
        fOwnTitle = windowTitle();
    fCaption = caption;
    setWindowTitle(caption.isEmpty() ? fOwnTitle : caption);
}

bool TBase_DbDLG::ChooseRecord(DB::TID& id) {
    return fDataModule->Idle()->GetLSTForm()->ChooseRecord(id);
}

bool TBase_DbDLG::ExecuteEditRecord(TField* field) {
    return fDataModule->DLG_EditRecord(field);
}

// Running

bool TBase_DbDLG::Execute(VX::ADB_Action& action, EMode mode, TField* field) {
    const QScopedValueRollback running(fAction, &action);
    const QScopedValueRollback inMode(fMode, mode);
    const QScopedValueRollback<TBase_DbDLG*> shown(action.fDialog, this);
    TDataSet* dataSet = action.DataSet();
    const auto leave = qScopeGuard([&, wasReadOnly = dataSet->IsReadOnly()] {
        for (TDL_DocLinkFrame* links : fDocLinks)
            links->Close(false);
        FDataSource->SetEnabled(false);
        dataSet->SetReadOnly(wasReadOnly);
    });

    const bool readOnly = !getCanModify();
    dataSet->SetReadOnly(readOnly);
    FDataSource->SetDataSet(dataSet);
    if (!std::exchange(fContentIsComplete, true))
        CompleteContent();
    BindContent();
    FDataSource->SetEnabled(true);
    for (TDL_DocLinkFrame* links : fDocLinks)
        links->Load(action.RecordID(), readOnly);
    ShowReadOnly(readOnly);
    FocusStart(field);

    fShownInputCount = dataSet->InputCount();
    ShowModal();
    if (!action.IsAccepted())
        AfterDLG(false);
    Platform::Guard([&] { DoCloseDLG(action.IsAccepted()); });
    return action.IsAccepted();
}

void TBase_DbDLG::Closing(ECloseAction& action) {
    if (!fAction)
        return FormClose(action);
    if (ModalResult() != kMR_Ok || !getCanModify()) {
        if (MayCancel())
            FormClose(action);
        else
            action = kCA_None;
        return;
    }
    if (!fAction->IsAccepted()) {
        DoBeforeCommit();
        fAction->Accept([this] {
            for (TDL_DocLinkFrame* links : fDocLinks)
                links->Save();
            AfterDLG(true);
        });
    }
    // What is committed cannot be edited any further.
    Platform::Guard([&] { FormClose(action); });
    action = kCA_Hide;
}

bool TBase_DbDLG::MayCancel() const {
    const QStringList atStake = fAction->WorkAtStake();
    // What the user has typed is never thrown away unasked, as the test dialog does not either; the option warns of
    // any change.
    const bool changed = IsChanged() || (VX::COptions::Values.ShowWarningAfterCancel && getDataSet()->Modified());
    if (atStake.isEmpty() && getCanModify() && changed)
        return Platform::ConfirmDiscard("Ihre Eingaben werden nicht gespeichert.\nTrotzdem abbrechen?");
    return atStake.isEmpty() ||
           Platform::ConfirmDiscard(
               QString("Wenn Sie abbrechen, wird auch verworfen, was Sie von diesem Fenster aus an "
                       "anderen Daten geändert haben (%1).\nTrotzdem abbrechen?")
                   .arg(atStake.join(", ")));
}

bool TBase_DbDLG::IsChanged() const {
    const auto controls = findChildren<QWidget*>();
    return getDataSet()->InputCount() != fShownInputCount || std::ranges::any_of(controls, [](QWidget* control) {
               const auto* data = dynamic_cast<const IDataControl*>(control);
               return data && data->HasInput();
           });
}

void TBase_DbDLG::AfterDLG(bool accepted) {
    if (fMode == kDM_Insert)
        DoAfterInsertDLG(accepted);
    else if (fMode == kDM_Dup)
        DoAfterDupDLG(accepted);
    else
        DoAfterEditDLG(accepted);
}

void TBase_DbDLG::ShowReadOnly(bool readOnly) {
    getDataSet()->SetReadOnly(readOnly);
    DoSetReadOnly(readOnly);
    // A dialog that has just given itself a new title keeps that one for later.
    if (!fCaption.isEmpty() && windowTitle() != fCaption) {
        fOwnTitle = windowTitle();
        setWindowTitle(fCaption);
    }
    const QString reason =
        fAction->ReadOnlyReason().isEmpty() ? "Der Datensatz ist schreibgeschützt." : fAction->ReadOnlyReason();
    SetInfoCaption(readOnly ? "Nur zur Ansicht: " + reason
                            : fDataModule->getTableManager()->GetOwnerInfoText(getDataSet()));
}

void TBase_DbDLG::DoSetReadOnly(bool readOnly) {
    fDataModule->Details().SetReadOnly(readOnly);
    FBtnOK->setEnabled(!readOnly);
}

// The controls

void TBase_DbDLG::BindContent() {
    DB::BindControls(this, FDataSource);
    for (auto* combo : findChildren<TCTL_DBLookupCombo*>()) {
        const TCTL_Query* list = TCTL_Query::Get(combo->List());
        const TCTL_Query* record = TCTL_Query::Get(combo->DataSource()->DataSet());
        if (list && list->parent() == fDataModule->getRoDB())
            fDataModule->getLookupTable(list->ClassNo); // Brings it up to date.
        else if (!combo->List() && !combo->Button(TCTL_DBLookupCombo::kChoose) && record && record->ClassNo >= 0)
            VX::BindLookup(combo, record->ClassNo);
    }
    DressLabels();
}

void TBase_DbDLG::DressLabels() {
    std::vector<std::pair<QLabel*, QString>> named;
    for (auto* label : findChildren<QLabel*>()) {
        const auto* control = dynamic_cast<IDataControl*>(label->buddy());
        const TField* field = control ? control->Field() : nullptr;
        if (!field)
            continue;
        if (field->Required && field->DefaultValue.IsNull()) {
            QFont font = label->font();
            font.setBold(true);
            label->setFont(font);
        }
        const RO::CFieldDef* def = fDataModule->Def().Fields.Find(field->FieldName);
        if (def && control->DataSource() == FDataSource && IsNamedFreeField(*def)) {
            label->setText(AsCaption(def->DialogDisplayLabel) + ':');
            named.emplace_back(label, def->DialogDisplayLabel + ':');
        } else if (!label->text().contains('&')) {
            named.emplace_back(label, label->text());
        }
    }
    // A label from the definitions, and the installation's name, bring no access key; each gets one that nothing
    // shown beside it has yet.
    for (const auto& [label, text] : named)
        label->setText(Platform::WithFreeAccessKey(text, Platform::AccessKeysBeside(label)));
}

void TBase_DbDLG::FocusStart(const TField* field) {
    const QScopedValueRollback turning(fTurningPage, true);
    QWidget* start = centralWidget();
    if (QTabWidget* pages = PageControl()) {
        auto* page = qobject_cast<QWidget*>(FindComponent(fAction->PageName));
        pages->setCurrentIndex(std::max(pages->indexOf(page), 0));
        start = pages->currentWidget();
    }
    if (QWidget* control = DB::FindControlOf(this, field))
        return FocusControl(control);
    if (QWidget* control = StartControl(); control && control->isVisibleTo(this) && control->isEnabled())
        return FocusControl(control);
    if (!start)
        return;
    for (QWidget* widget = nextInFocusChain(); widget != this; widget = widget->nextInFocusChain()) {
        const auto* control = dynamic_cast<AFieldControl*>(widget);
        if (control && control->CanModify() && start->isAncestorOf(widget) && widget->isVisibleTo(start))
            return FocusControl(widget);
    }
}

void TBase_DbDLG::FocusField(const TField* field) {
    const QScopedValueRollback turning(fTurningPage, true);
    QWidget* control = DB::FindControlOf(this, field);
    for (auto* grid : findChildren<TCTL_DBGrid*>()) {
        if (!control && field && grid->DataSet() == field->DataSet()) {
            grid->SetSelectedField(field);
            control = grid;
        }
    }
    FocusControl(control);
}

void TBase_DbDLG::BindLookup(TCTL_DBLookupCombo* combo, const VX::CLookupOptions& options) {
    VX::BindLookup(combo, fDataModule->getClassNo(), options);
}

QWidget* TBase_DbDLG::CreateControl(const QString& name) {
    const TField* field = getDataSet()->FieldByName(name);
    const RO::CFieldDef* def = fDataModule->Def().Fields.Find(name);
    QWidget* control = nullptr;
    if (def && def->ReferenceNo >= 0 && !def->IsFlag) {
        auto combo = std::make_unique<TCTL_DBLookupCombo>();
        combo->SetDataField(name);
        combo->SetDataSource(FDataSource);
        if (VX::BindLookup(combo.get(), fDataModule->getClassNo()))
            control = combo.release();
    }
    if (!control)
        control = DB::CreateControlFor(FDataSource, *field, nullptr);
    control->setObjectName("fEd_" + name);
    if (def)
        control->setToolTip(def->DisplayHint);
    if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        if (def && def->IsSecret)
            edit->setEchoMode(QLineEdit::Password);
        // A box as wide as what it takes tells the user what is expected.
        if (field->DataType != kFT_String || (field->Size > 0 && field->Size <= 12))
            edit->setMaximumWidth(fontMetrics().averageCharWidth() * (field->DataType == kFT_DateTime ? 28 : 20));
    }
    return control;
}

QWidget* TBase_DbDLG::AddFieldRow(QFormLayout* form, const QString& name, const QString& label) {
    const TField* field = getDataSet()->FieldByName(name);
    const QString caption =
        !label.isEmpty() ? label : AsCaption(field->DialogLabel.isEmpty() ? field->Label() : field->DialogLabel);
    QWidget* control = CreateControl(name);
    if (auto* checkBox = qobject_cast<QAbstractButton*>(control)) {
        checkBox->setText(caption);
        form->addRow(QString(), checkBox);
    } else {
        form->addRow(caption + ':', control);
    }
    return control;
}

// Dialogs with pages

QTabWidget* TBase_DbDLG_PageControl::PageControl() const {
    return findChild<QTabWidget*>("FPageControl");
}

void TBase_DbDLG_PageControl::CompleteContent() {
    QTabWidget* pages = PageControl();
    if (!pages)
        return;
    QStringList custom;
    for (const RO::CFieldDef& field : DataModule()->Def().Fields) {
        const TField* present = getDataSet()->FindField(field.Name);
        if (field.IsCustom && present && !DB::FindControlOf(this, present))
            custom << field.Name;
    }
    if (!custom.isEmpty())
        AddFieldsPage("Eigene Felder", custom)->setObjectName("fTS_CustomFields");
    fPage = pages->currentWidget();
    Platform::Connect(pages, &QTabWidget::currentChanged, this, [this] { PageTurned(); });
}

void TBase_DbDLG_PageControl::TurnToPage(int index) {
    const QScopedValueRollback turning(fTurningPage, true);
    if (QTabWidget* pages = PageControl())
        pages->setCurrentIndex(index);
}

/// Qt tells of a new page only afterwards, so the old one comes back while the question is asked.
void TBase_DbDLG_PageControl::PageTurned() {
    QTabWidget* pages = PageControl();
    QWidget* wanted = pages->currentWidget();
    if (!wanted || wanted == fPage)
        return;
    if (IsVisible() && fPage && !fTurningPage) {
        const QSignalBlocker quiet(pages);
        pages->setCurrentWidget(fPage);
        bool allow = true;
        PageChanging(allow);
        if (!allow)
            return;
        // A duplicate gets its details when it is stored.
        if (Mode() == kDM_Dup && getDataSet()->State() == kDS_Insert && wanted->findChild<TCTL_DBGrid*>() &&
            !wanted->findChild<TDL_DocLinkFrame*>()) {
            const auto follow = qScopeGuard([&] { fPage = pages->currentWidget(); });
            DataModule()->DLG_Commit();
        }
        pages->setCurrentWidget(wanted);
    }
    fPage = wanted;
    if (IsVisible())
        FPageControlChange();
}

QWidget* TBase_DbDLG_PageControl::AddPage(const QString& caption, QWidget* control) {
    auto* page = new QWidget;
    (new QVBoxLayout(page))->addWidget(control);
    PageControl()->addTab(page, caption);
    return page;
}

QWidget* TBase_DbDLG_PageControl::AddFieldsPage(const QString& caption, const QStringList& fields,
                                                const QStringList& labels) {
    auto* page = new QWidget;
    PageControl()->addTab(page, caption);
    auto* columns = new QHBoxLayout(page);
    columns->setContentsMargins(14, 14, 14, 14);
    columns->setSpacing(24);
    const qsizetype rows = fields.size() > kMaxSingleColumn ? (fields.size() + 1) / 2 : fields.size();
    for (qsizetype first = 0; first < fields.size(); first += rows) {
        auto* form = new QFormLayout;
        form->setHorizontalSpacing(10);
        form->setVerticalSpacing(6);
        columns->addLayout(form, 1);
        for (qsizetype index = first; index < std::min(first + rows, fields.size()); ++index) {
            QWidget* control = AddFieldRow(form, fields[index], labels.value(index));
            if (!qobject_cast<QAbstractButton*>(control))
                control->setMinimumWidth(std::min(control->maximumWidth(), fontMetrics().averageCharWidth() * 30));
        }
    }
    return page;
}

QWidget* TBase_DbDLG_PageControl::AddMemoPage(const QString& field, const QString& caption) {
    QWidget* page = AddPage(caption, CreateControl(field));
    page->setObjectName("fTS_Memo");
    return page;
}

QWidget* TBase_DbDLG_PageControl::AddExtrasPage() {
    QStringList fields, labels;
    for (const RO::CFieldDef& field : DataModule()->Def().Fields) {
        if (field.Name.startsWith("F_USER_DEF_")) {
            labels << QString("Unbekannt &%1").arg(fields.size());
            fields << field.Name;
        }
    }
    QWidget* page = AddFieldsPage("E&xtras", fields, labels);
    page->setObjectName("fTS_Extras");
    return page;
}

QWidget* TBase_DbDLG_PageControl::AddDocLinkPage(int docLinkClassNo) {
    auto* links = new TDL_DocLinkFrame;
    QWidget* page = AddPage("Dokumente", links);
    page->setObjectName("fTS_DocLink");
    links->Init(DataModule()->getRoDB(), docLinkClassNo);
    fDocLinks.push_back(links);
    return page;
}

TDetailPanel* TBase_DbDLG_PageControl::AddDetailPage(TCTL_Query* detail) {
    const RO::CObjectDef& def = DataModule()->getRoDB()->Def().getItem(detail->ClassNo);
    auto* panel = new TDetailPanel;
    AddPage(AsCaption(def.DisplayLabelPlural), panel)->setObjectName("fTS_" + def.TableName);
    panel->SetDataSet(detail);
    return panel;
}
