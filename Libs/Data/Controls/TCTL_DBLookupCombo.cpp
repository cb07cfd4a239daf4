#include "Data/Controls/TCTL_DBLookupCombo.h"

#include "Data/Controls/DropDownModel.h"
#include "Data/DataSetUtilities.h"
#include "Platform/Events.h"
#include "Platform/Exception.h"

#include <QKeyEvent>
#include <QToolButton>

namespace {

/// How a button looks, and the key that presses it.
struct CButtonLook {
    const char* Name;
    const char* Icon;
    const char* Hint;
    QKeyCombination Key;
};

constexpr CButtonLook kButtons[] = {
    {"Choose", "view-more-horizontal-symbolic", "Auswählen (Strg+Eingabe)", Qt::CTRL | Qt::Key_Return},
    {"Edit", "document-edit", "Öffnen (F2)", Qt::Key_F2},
    {"Refresh", "view-refresh", "Aktualisieren (F5)", Qt::Key_F5},
    {"Clear", "edit-clear", "Leeren (Entf)", Qt::Key_Delete},
};

} // namespace

TCTL_DBLookupCombo::TCTL_DBLookupCombo(QWidget* parent)
    : GFieldControl(parent),
      fCombo(new QComboBox(this)),
      fDisplay(new QLineEdit(this)),
      fListSource(new TDataSource(this)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins({});
    row->setSpacing(1);
    row->addWidget(fCombo, 1);
    row->addWidget(fDisplay, 1);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFocusPolicy(Qt::StrongFocus);

    fCombo->setModel(new CDropDownModel(fCombo));
    fCombo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    fCombo->setMinimumContentsLength(10);
    fCombo->setMaxVisibleItems(16);
    fCombo->setFocusPolicy(Qt::StrongFocus);
    fDisplay->setReadOnly(true);
    fCombo->installEventFilter(this);
    fDisplay->installEventFilter(this);
    SetList(nullptr, {}, {});

    Platform::Connect(fCombo, &QComboBox::activated, this, [this](int index) { Choose(fKeys.at(index)); });
    Platform::Connect(fDisplay, &QLineEdit::textEdited, this, [this] {
        fTyped = true;
        InputChanged();
    });
    Platform::Connect(fListSource, &TDataSource::RowsChanged, this, [this] { ListChanged(); });
    Platform::Connect(fListSource, &TDataSource::StateChanged, this, [this] { ListChanged(); });
}

void TCTL_DBLookupCombo::SetDataSource(TDataSource* source) {
    AFieldControl::SetDataSource(source);
    if (!source)
        return;
    Platform::Connect(source, &TDataSource::DataChanged, this, [this](TField* field) {
        if (field && field->FieldName.compare(fDisplayField, Qt::CaseInsensitive) == 0)
            Load();
    });
}

void TCTL_DBLookupCombo::SetList(TDataSet* list, const QString& keyField, const QString& listField) {
    fKeyField = keyField;
    fListField = listField;
    fCombo->setHidden(!list);
    fDisplay->setHidden(list);
    setFocusProxy(list ? static_cast<QWidget*>(fCombo) : fDisplay);
    fListSource->SetDataSet(list);
    ListChanged();
}

void TCTL_DBLookupCombo::SetDisplayField(const QString& name) {
    fDisplayField = name;
    Load();
}

void TCTL_DBLookupCombo::AddButton(EButton button, std::function<void()> handler) {
    if (!handler && button == kClear)
        handler = [this] { Choose(nullptr); };
    if (!handler && button == kRefresh)
        handler = [this] { List() ? DB::RefreshDataSet(List()) : Load(); };
    if (!fButtons[button]) {
        auto* added = fButtons[button] = new QToolButton(this);
        added->setObjectName(kButtons[button].Name);
        added->setIcon(Platform::Icon(kButtons[button].Icon));
        added->setToolTip(kButtons[button].Hint);
        // Tab reaches a button right after its text, as a user without a mouse needs it.
        added->setFocusPolicy(Qt::TabFocus);
        // The buttons keep their order, whichever is added first.
        const auto before = std::count_if(fButtons.begin(), fButtons.begin() + button, std::identity());
        static_cast<QBoxLayout*>(layout())->insertWidget(layout()->indexOf(fDisplay) + 1 + before, added);
        QWidget* previous = fCombo;
        for (int earlier = 0; earlier < button; ++earlier)
            previous = fButtons[earlier] ? fButtons[earlier] : previous;
        QWidget::setTabOrder(fDisplay, fCombo);
        QWidget::setTabOrder(previous, added);
    }
    Platform::SetOnClick(fButtons[button], std::move(handler));
    UpdateButtons();
}

void TCTL_DBLookupCombo::Choose(const Variant& key) {
    if (!CanModify() || Field()->Value() == key)
        return Load();
    fChosen = key;
    fTyped = false;
    InputCompleted();
    if (OnChosen)
        OnChosen();
}

QString TCTL_DBLookupCombo::Text() {
    FillList();
    return fCombo->currentIndex() >= 0 ? fCombo->currentText() : fDisplay->text();
}

void TCTL_DBLookupCombo::ListChanged() {
    fListStale = true;
    if (isVisible())
        FillList();
}

void TCTL_DBLookupCombo::showEvent(QShowEvent* event) {
    GFieldControl::showEvent(event);
    Platform::Guard([this] { FillList(); });
}

void TCTL_DBLookupCombo::FillList() {
    if (!std::exchange(fListStale, false))
        return;
    fKeys.clear();
    fCombo->clear();
    if (TDataSet* list = fListSource->ActiveDataSet()) {
        const TField* key = list->FieldByName(fKeyField);
        const QStringList texts = DB::GetDataSetValues(list, fListField);
        for (int row = 0; row < texts.size(); ++row)
            fKeys.push_back(list->ValueAt(row, *key));
        fCombo->addItems(texts);
    }
    Load();
}

void TCTL_DBLookupCombo::ShowValue(const TField* field) {
    const Variant key = field ? field->Value() : Variant();
    fTyped = false;
    const TField* display = field ? field->DataSet()->FindField(fDisplayField) : nullptr;
    if (display)
        fDisplay->setText(display->DisplayText());
    else
        fDisplay->setText(TextOfKey && !key.IsNull() ? TextOfKey(key) : key.ToString());
    fDisplay->setCursorPosition(0);

    const auto found = key.IsNull() ? fKeys.end() : std::ranges::find(fKeys, key);
    fCombo->setPlaceholderText(fDisplay->text());
    fCombo->setCurrentIndex(found == fKeys.end() ? -1 : static_cast<int>(found - fKeys.begin()));
    UpdateButtons();
}

void TCTL_DBLookupCombo::StoreValue(TField& field) {
    if (!std::exchange(fTyped, false))
        return field.SetValue(fChosen);
    const QString text = fDisplay->text().trimmed();
    if (text.isEmpty()) {
        if (field.Required && field.DefaultValue.IsNull())
            throw Exception(QString("Bitte wählen Sie einen Eintrag für „%1“.").arg(field.Label()));
        return field.SetValue(field.DefaultValue);
    }
    const Variant key = KeyOfText(text);
    if (key.IsNull()) {
        fTyped = true; // The text stays, marked, for the user to mend.
        throw Exception(
            QString("Es gibt keinen Eintrag „%1“. Bitte wählen Sie mit Strg+Eingabe aus der Liste.").arg(text));
    }
    field.SetValue(key);
}

void TCTL_DBLookupCombo::ShowModifiable(bool modifiable) {
    fDisplay->setReadOnly(!modifiable || !KeyOfText);
    Shade(fDisplay, modifiable);
    fCombo->setEnabled(modifiable);
    UpdateButtons();
}

void TCTL_DBLookupCombo::UpdateButtons() {
    const bool hasKey = Field() && !Field()->IsNull();
    const bool enabled[] = {CanModify(), hasKey, true, CanModify() && hasKey};
    for (int button = 0; button < kButtonCount; ++button) {
        if (fButtons[button])
            fButtons[button]->setEnabled(enabled[button]);
    }
}

bool TCTL_DBLookupCombo::HandleKey(const QKeyEvent& event) {
    if (fTyped && (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter) &&
        event.modifiers() == Qt::NoModifier) {
        Leave();
        return true;
    }
    const bool dropsDown = event.key() == Qt::Key_F4 || event.keyCombination() == (Qt::ALT | Qt::Key_Down);
    const QKeyCombination key = dropsDown && !List() ? kButtons[kChoose].Key : event.keyCombination();
    for (int button = 0; button < kButtonCount; ++button) {
        if (fButtons[button] && key == kButtons[button].Key) {
            fButtons[button]->click();
            return true;
        }
    }
    if (event.key() != Qt::Key_Delete || !CanModify() || Field()->Required)
        return false;
    Platform::Guard([this] { Choose(nullptr); });
    return true;
}

bool TCTL_DBLookupCombo::eventFilter(QObject*, QEvent* event) {
    if (event->type() == QEvent::Wheel) {
        event->ignore(); // Scrolling a page must not change a record.
        return true;
    }
    return event->type() == QEvent::KeyPress && HandleKey(*static_cast<QKeyEvent*>(event));
}
