#include "Data/Controls/FieldControl.h"

#include "Platform/Events.h"

#include <QScopedValueRollback>

namespace {

/// A control whose field its dataset lacks can neither show nor take a value, and would only look read-only: a
/// misspelt name in a form must not pass unnoticed. A dataset that has no fields yet gets them later.
/// True once the name has been checked against the dataset's fields.
bool CheckFieldName(const TDataSource* source, const QString& name, const QWidget* control) {
    const TDataSet* dataSet = source ? source->DataSet() : nullptr;
    if (name.isEmpty() || !dataSet || dataSet->Fields().empty())
        return false;
    if (dataSet->FindField(name))
        return true;
    const QString reason =
        QString("The control \"%1\" of \"%2\" names the field \"%3\", which its dataset \"%4\" lacks")
            .arg(control->objectName(), control->window()->objectName(), name, dataSet->objectName());
    // Tests and the builds of developers stop here; a release build (NDEBUG) logs it and goes on.
#ifdef NDEBUG
    qCritical("%s", qUtf8Printable(reason));
#else
    qFatal("%s", qUtf8Printable(reason));
#endif
    return true;
}

} // namespace

void AFieldControl::SetDataSource(TDataSource* source) {
    fNameChecked = CheckFieldName(source, fFieldName, fWidget);
    if (fSource)
        fSource->disconnect(fWidget);
    fSource = source;
    if (source) {
        Platform::Connect(source, &TDataSource::StateChanged, fWidget, [this] {
            // A dataset that had no fields when the form was made has them once it opens.
            if (!fNameChecked)
                fNameChecked = CheckFieldName(fSource, fFieldName, fWidget);
            UpdateState();
        });
        Platform::Connect(source, &TDataSource::DataChanged, fWidget, [this](TField* field) {
            if (field && field == Field() && !fBusy)
                DropInput();
            else if (!field || (Field() && Field()->Kind == kFK_Calculated))
                Load();
        });
        QObject::connect(source, &TDataSource::UpdateData, fWidget, [this](std::exception_ptr& failure) {
            try {
                if (!failure)
                    StoreInput();
            } catch (const std::exception&) {
                failure = std::current_exception();
            }
        });
    }
    UpdateState();
    DropInput();
}

void AFieldControl::SetDataField(const QString& name) {
    fNameChecked = CheckFieldName(fSource, name, fWidget);
    fFieldName = name;
    if (fSource) {
        UpdateState();
        DropInput();
    }
}

TField* AFieldControl::Field() const {
    return fSource && fSource->DataSet() ? fSource->DataSet()->FindField(fFieldName) : nullptr;
}

void AFieldControl::SetReadOnly(bool readOnly) {
    fReadOnly = readOnly;
    UpdateState();
}

bool AFieldControl::CanModify() const {
    const TField* field = Field();
    return !fReadOnly && field && fSource->ActiveDataSet() && field->CanModify() &&
           (fSource->AutoEdit || field->DataSet()->IsEditing());
}

void AFieldControl::UpdateState() {
    const TDataSet* dataSet = fSource ? fSource->ActiveDataSet() : nullptr;
    const bool editing = dataSet && dataSet->IsEditing();
    if (!editing)
        fHasInput = false;
    ShowModifiable(CanModify());
    if (editing)
        CatchUp();
}

void AFieldControl::CatchUp() {
    if (fStale)
        Platform::Guard([this] { Load(); });
}

void AFieldControl::Load() {
    if (fBusy || fHasInput)
        return;
    const QScopedValueRollback busy(fBusy, true);
    const TField* field = fSource && fSource->ActiveDataSet() ? Field() : nullptr;
    fStale = field && fLoadsWhenShown && !fWidget->isVisible() && !field->DataSet()->IsEditing();
    MarkBad({});
    ShowValue(fStale ? nullptr : field);
}

void AFieldControl::DropInput() {
    fHasInput = false;
    Load();
}

void AFieldControl::InputChanged() {
    if (fBusy)
        return;
    if (CanModify()) {
        const QScopedValueRollback busy(fBusy, true);
        TDataSet* dataSet = fSource->DataSet();
        fHasInput = Platform::Guard([dataSet] { dataSet->Edit(); }) && dataSet->IsEditing();
        if (fHasInput)
            dataSet->MarkModified();
    }
    MarkBad({});
    Load();
}

void AFieldControl::InputCompleted() {
    InputChanged();
    if (!Platform::Guard([this] { StoreInput(); }))
        DropInput();
}

void AFieldControl::StoreInput() {
    TField* field = Field();
    if (!fHasInput || fBusy || !field || !field->DataSet()->IsEditing())
        return;
    {
        const QScopedValueRollback busy(fBusy, true);
        StoreValue(*field);
    }
    DropInput();
}

void AFieldControl::Leave() {
    try {
        StoreInput();
    } catch (const std::exception& error) {
        // A message box here would swallow the click that takes the focus, also one on "Abbrechen".
        MarkBad(Platform::MessageOf(error));
    }
}

/// An empty reason takes the mark away.
void AFieldControl::MarkBad(const QString& reason) {
    if (reason.isEmpty() && !fOwnToolTip)
        return;
    const QString ownToolTip = fOwnToolTip.value_or(fWidget->toolTip());
    fOwnToolTip = reason.isEmpty() ? std::nullopt : std::optional(ownToolTip);
    fWidget->setToolTip(reason.isEmpty() ? ownToolTip : reason.toHtmlEscaped().prepend("<p>"));
    QPalette palette = fWidget->palette();
    palette.setColor(QPalette::Text, reason.isEmpty() ? QApplication::palette().text().color() : QColor(0xC01C28));
    fWidget->setPalette(palette);
}

void AFieldControl::Shade(QWidget* box, bool modifiable) {
    QPalette palette = box->palette();
    palette.setBrush(QPalette::Base, QApplication::palette().brush(modifiable ? QPalette::Base : QPalette::Window));
    box->setPalette(palette);
}
