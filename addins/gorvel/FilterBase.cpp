#include "addins/gorvel/FilterBase.h"

#include "AddIn/Framework/AddIn.h"
#include "AddIn/Framework/Cursor.h"
#include "AddIn/Framework/List.h"
#include "AddIn/Framework/ObjectDef.h"
#include "BTL/Cursor.h"
#include "BTL/Folders.h"
#include "BTL/Ini.h"
#include "Data/Controls/TCTL_DateEdit.h"
#include "Platform/DateTime.h"
#include "Platform/Events.h"
#include "Platform/Format.h"
#include "Platform/MessageBox.h"
#include "VXRO/Classes.h"
#include "addins/gorvel/Cardo.h"

#include <QAction>
#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScopedValueRollback>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>

using namespace Gorvel;

namespace {

enum ECompare { kEqual = 0, kLike = 6 };
enum EType { kValue = 1, kPattern = 2 };
enum EJoin { kOr = 0, kAnd = 1 };
/// A date counts once it is typed whole.
const int kShortDateLength = static_cast<int>(QString(Platform::kShortDateFormat).size());

/// The compare code and type that a field's text gives.
std::pair<int, int> TextRule(const QString& text) {
    const bool pattern = text.contains('%') || (text.contains('_') && Options().GetFilterExps_Use_JokerKey());
    return pattern ? std::pair{kLike, kPattern} : std::pair{kEqual, kValue};
}

/// Whether the expressions hold an alternative. The host joins each expression with the next, so the last one's join
/// joins nothing.
bool HoldsAlternative(const CFilterExpVector& expressions) {
    return std::ranges::any_of(expressions.begin(), expressions.end() - !expressions.empty(),
                               [](const auto& expression) { return expression.ExpJoin == kOr; });
}

/// Where the alternatives of the host's filter end: its terms (an expression, or a bracket group) up to the last one
/// joined by OR. Each expression after them is ANDed with all the others.
std::size_t AlternativesEnd(const CFilterExpVector& expressions) {
    const auto endsTerm = [&](std::size_t index) {
        const int group = expressions[index].GroupId;
        return group == 0 || index + 1 == expressions.size() || expressions[index + 1].GroupId != group;
    };
    std::size_t end = expressions.size();
    while (end > 0 && !(endsTerm(end - 1) && expressions[end - 1].ExpJoin == kOr))
        --end;
    return end;
}

QString ColumnText(const AW::ARoObject& record, const char* column) {
    return record.GetWString(record.GetFieldNoByName(column));
}

QString DateText(const AW::ARoObject& record, const char* column) {
    const int field = record.GetFieldNoByName(column);
    if (field < 0 || record.IsNull(field))
        return {};
    return TDateTime(record.GetDateTime(field)).Date().toString(Platform::kShortDateFormat);
}

AW::ARoObject* RecordById(AW::CRoDatabase& database, int classNo, std::int64_t id, bool intKey = false) {
    AW::CRoKey key;
    if (intKey)
        key.AddInt(static_cast<int>(id));
    else
        key.AddInt64(id);
    return database.GetRecord(classNo, key);
}

/// The field of the customer, whose records the choice lists of locations, cost centres and departments may show.
bool IsCustomerField(const CFilterField& field) {
    return std::string_view(field.Name) == "CUST";
}

/// The program's options that tie locations, cost centres and departments to customers; read again after each
/// activation of any assistant.
struct CCustomerOptions {
    bool Read = false;
    std::map<QString, bool> Values;
} gCustomerOptions;

void ReadCustomerOptions() {
    if (std::exchange(gCustomerOptions.Read, true))
        return;
    const BTL::AIni ini(BTL::GetUserIniPath() + "VX.ini", "OPTIONS");
    for (const char* key : {"CustomerLocations", "CustomerCostCentres", "CustomerDepartments"})
        gCustomerOptions.Values[key] = ini.ReadString(key, "FALSE").trimmed().toUpper() == "TRUE";
}

bool CustomerOption(const char* key) {
    return gCustomerOptions.Values[key];
}

/// The customer after a decorated name: none, its acronym, or a word that it cannot be found.
QString CustomerSuffix(AW::CRoDatabase& database, std::int64_t customer) {
    if (customer == 0 || customer == -1)
        return {};
    if (const AW::ARoObject* record = RecordById(database, VXRO::kCustomer, customer))
        return " (" + ColumnText(*record, "F_ACRONYM") + ")";
    return customer == -2 ? " ( - )" : " ( " + Text(kIDS_UnknownCustomer) + " )";
}

} // namespace

QString TDLG_FilterBase::CRow::Text() const {
    return Combo ? Combo->currentText() : Date->text();
}

void TDLG_FilterBase::CRow::SetText(const QString& text) const {
    if (Combo)
        Combo->setEditText(text);
    else
        Date->setText(text);
}

TDLG_FilterBase::TDLG_FilterBase(const CFilterDescription& description, QObject* owner)
    : TForm(owner), fDescription(description) {
    setObjectName(description.Name);
    setWindowTitle("Filterassistent");
    HelpContext = description.HelpContext;
    SetStayOnTop(true);
    // It floats beside a list that keeps the keyboard, unless the user asks for the assistant or clicks into it.
    setAttribute(Qt::WA_ShowWithoutActivating);
    auto* client = new QWidget;
    auto* main = new QVBoxLayout(client);
    fcxRG_ClearFilter = new QGroupBox("Vor dem Öffnen des Dialogs bestehende Filter");
    fcxRG_ClearFilter->setObjectName("fcxRG_ClearFilter");
    auto* radios = new QHBoxLayout(fcxRG_ClearFilter);
    fClear = new QRadioButton("Löschen");
    fKeep = new QRadioButton("Beibehalten");
    radios->addWidget(fClear);
    radios->addWidget(fKeep);
    main->addWidget(fcxRG_ClearFilter);
    auto* grid = new QGridLayout;
    grid->setColumnStretch(1, 1);
    main->addLayout(grid);
    main->addStretch();
    setCentralWidget(client);

    fRows.reserve(description.Fields.size());
    std::vector<std::pair<int, QWidget*>> editors;
    for (const CFilterField& field : description.Fields) {
        const auto place = std::ranges::find_if(description.Layout,
                                                [&](const char* name) { return std::string_view(name) == field.Name; });
        const int line = place == description.Layout.end() ? static_cast<int>(fRows.size())
                                                           : static_cast<int>(place - description.Layout.begin());
        CRow row{&field};
        auto* label = new QLabel(QString::fromUtf8(field.Label));
        label->setObjectName(QString("fL_") + field.Name);
        QWidget* editor;
        if (field.DateCompare < 0) {
            row.Combo = new QComboBox;
            row.Combo->setEditable(true);
            row.Combo->setInsertPolicy(QComboBox::NoInsert);
            // The filter compares what the user types, not what a completion makes of it.
            row.Combo->setCompleter(nullptr);
            editor = row.Combo;
        } else {
            auto* date = new TCTL_DateEdit;
            // No limit on the length: a date pasted with blanks around it would lose its last digits.
            date->SetOptional(true);
            row.Date = date;
            editor = row.Date;
        }
        editor->setObjectName(QString("fcxCB_") + field.Name);
        editor->setMinimumWidth(225);
        editor->installEventFilter(this);
        label->setBuddy(editor);
        row.Clear = new QToolButton;
        row.Clear->setObjectName(QString("fcxBtn_") + field.Name);
        row.Clear->setIcon(QIcon::fromTheme("edit-clear"));
        row.Clear->setToolTip("Leeren");
        row.Clear->setFocusPolicy(Qt::NoFocus);
        row.Clear->setAutoRaise(true);
        row.Clear->setEnabled(false);
        // Every field has a grid line for a heading above it, which stays empty without one.
        if (field.Heading) {
            auto* heading = new QLabel(QString::fromUtf8(field.Heading));
            heading->setObjectName(QString("fL_") + QString(field.Name).chopped(1));
            grid->addWidget(heading, 2 * line, 0, 1, 3);
        }
        grid->addWidget(label, 2 * line + 1, 0);
        grid->addWidget(editor, 2 * line + 1, 1);
        grid->addWidget(row.Clear, 2 * line + 1, 2);
        editors.emplace_back(line, editor);
        fRows.push_back(row);
    }
    // The user goes through the fields from top to bottom.
    std::ranges::sort(editors, {}, &std::pair<int, QWidget*>::first);
    for (std::size_t index = 1; index < editors.size(); ++index)
        setTabOrder(editors[index - 1].second, editors[index].second);
    for (const CRow& row : fRows) {
        const CRow* current = &row;
        if (row.Combo) {
            Platform::Connect(row.Combo, &QComboBox::editTextChanged, this, [this, current] { OnChange(*current); });
            // A choice from the list is no typing.
            Platform::Connect(row.Combo, &QComboBox::activated, this, [this] { fTypingPause.Flush(); });
        } else {
            Platform::Connect(row.Date, &QLineEdit::textChanged, this, [this, current] { OnChange(*current); });
            Platform::Connect(row.Date, &QLineEdit::editingFinished, this, [this, current] { RefuseNoDate(*current); });
        }
        Platform::SetOnClick(row.Clear, [this, current] { ClearButtonClicked(*current); });
    }
    Platform::Connect(fKeep, &QRadioButton::toggled, this, [this] { RadioChanged(); });
    setMinimumWidth(300);
    setMaximumWidth(600);
}

TDLG_FilterBase::~TDLG_FilterBase() = default;

QWidget* TDLG_FilterBase::FieldControl(const QString& name) const {
    for (const CRow& row : fRows)
        if (name == row.Field->Name)
            return row.Combo ? static_cast<QWidget*>(row.Combo) : row.Date;
    return nullptr;
}

// Showing and hiding

void TDLG_FilterBase::ShowAssistant(QAction* menuItem, QWidget* list, bool takeKeyboard) {
    const BTL::CHourGlassCursor wait;
    FMenuItem = menuItem;
    if (std::exchange(FFirstShow, false)) {
        adjustSize();
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        const int left = screen.width() - (width() + 30);
        const int top = screen.height() - (height() + 30);
        move(left < 0 ? 30 : left, top < 0 ? 30 : top);
    }
    InitOnShow();
    ShowBesideList(list, takeKeyboard);
}

void TDLG_FilterBase::ShowAgain(QWidget* list) {
    ShowBesideList(list, false);
}

void TDLG_FilterBase::ShowBesideList(QWidget* list, bool takeKeyboard) {
    fWaitingFor = nullptr;
    // The window manager keeps it above its list, also where the list itself floats above other windows. It knows
    // the list once the list is on the screen, so an assistant that opens with its list follows it there.
    QWidget* window = list ? list->window() : nullptr;
    if (window && window != this) {
        window->winId();
        if (!window->isVisible() || !window->windowHandle()->isExposed()) {
            fWaitingFor = window->windowHandle();
            fWaitingList = list;
            fWaitingForKeyboard = takeKeyboard;
            fWaitingFor->installEventFilter(this);
            return;
        }
        winId();
        windowHandle()->setTransientParent(window->windowHandle());
    }
    Show();
    raise();
    // The choice of the filter it opens with has the focus, where the user finds it when going over to the assistant.
    (fClear->isChecked() ? fClear : fKeep)->setFocus();
    if (!takeKeyboard) {
        // Where the screen gives each window that appears the keyboard, the list takes it back.
        if (window && window != this)
            window->activateWindow();
        return;
    }
    activateWindow();
}

void TDLG_FilterBase::InitOnShow() {
    const QScopedValueRollback busy(FBusy, true);
    FActivatedOnce = false;
    FHidingByProgram = false;
    // No field is filled, so adding the own expressions only applies the emptied filter.
    OpenWith([this] {
        ClearExpressions();
        AddOwnExpressions();
    });
    AfterInit();
}

void TDLG_FilterBase::OpenWith(const std::function<void()>& emptyFilter) {
    if (!Options().GetClearFilterExps_OnOpenFilterDLG()) {
        SetClearMode(false);
        ReadHostFilter();
    } else if (HoldFilter()) {
        SetClearMode(true);
        ReadHostFilter();
    } else {
        ClearControls();
        SetClearMode(true);
        emptyFilter();
    }
}

void TDLG_FilterBase::HideByProgram() {
    FHidingByProgram = true;
    Hide();
    FHidingByProgram = false;
    FHiddenByProgram = true;
}

void TDLG_FilterBase::FormShow() {
    FHiddenByProgram = false;
    Options().LoadFormPlacement(*this);
    if (fDescription.NumberField)
        if (QWidget* number = FieldControl(fDescription.NumberField)) {
            const bool shown = Options().GetShowFilterAssi_FieldInvNo();
            for (const CRow& row : fRows)
                if (FieldControl(row.Field->Name) == number) {
                    number->setVisible(shown);
                    row.Clear->setVisible(shown);
                    if (QWidget* label = findChild<QWidget*>(QString("fL_") + row.Field->Name))
                        label->setVisible(shown);
                }
        }
}

void TDLG_FilterBase::FormActivate() {
    gCustomerOptions.Read = false;
    SetClearMode(Options().GetClearFilterExps_OnOpenFilterDLG());
    // The fields follow what the user has changed in the list's filter meanwhile.
    if (!Options().GetClearFilterExps_OnOpenFilterDLG() && FActivatedOnce) {
        const QScopedValueRollback busy(FBusy, true);
        ReadHostFilter();
    }
    FActivatedOnce = true;
}

void TDLG_FilterBase::FormDeactivate() {
    fTypingPause.Flush();
    FreeFilter();
}

void TDLG_FilterBase::FormHide() {
    fTypingPause.Flush();
    if (!FHidingByProgram) {
        if (FMenuItem)
            FMenuItem->setEnabled(true);
        FKeptExpressions.clear();
    }
    Options().SaveFormPlacement(*this);
}

void TDLG_FilterBase::SetClearMode(bool clear) {
    const QSignalBlocker quiet(fKeep);
    fClear->setChecked(clear);
    fKeep->setChecked(!clear);
}

void TDLG_FilterBase::RadioChanged() {
    const bool clear = fClear->isChecked();
    Options().SetClearFilterExps_OnOpenFilterDLG(clear);
    if (!clear && FActivatedOnce) {
        const QScopedValueRollback busy(FBusy, true);
        ReadHostFilter();
    }
}

// The host's filter

AW::CFilter* TDLG_FilterBase::GetFilter() {
    if (!FFilter)
        FFilter = std::make_unique<AW::CFilter>(fDescription.Table);
    return FFilter.get();
}

void TDLG_FilterBase::RefreshList() {
    AW::CLST(fDescription.Table).Refresh();
}

void TDLG_FilterBase::FreeFilter() {
    FFilter.reset();
}

void TDLG_FilterBase::ClearExpressions() {
    GetFilter()->ClearExpressions();
}

void TDLG_FilterBase::RefreshFilter() {
    GetFilter()->Refresh();
}

int TDLG_FilterBase::GetExpressionCount() {
    return GetFilter()->GetExpressionCount();
}

void TDLG_FilterBase::AddExpression(const CFilterExpression& expression) {
    Gorvel::AddExpression(*GetFilter(), expression);
}

CFilterExpression TDLG_FilterBase::GetExpressionAt(int index) {
    return ExpressionAt(*GetFilter(), index, kAssistantTag);
}

bool TDLG_FilterBase::HasExpression(const CFilterExpression& expression) {
    for (int index = 0, count = GetExpressionCount(); index < count; ++index) {
        const CFilterExpression present = GetExpressionAt(index);
        if (present.FieldName == expression.FieldName && present.Value == expression.Value &&
            present.ExpCompare == expression.ExpCompare && present.ExpType == expression.ExpType &&
            present.ExpJoin == expression.ExpJoin && present.GroupId == expression.GroupId)
            return true;
    }
    return false;
}

void TDLG_FilterBase::ReadHostFilter() {
    ClearControls();
    FKeptExpressions.clear();
    CFilterExpVector expressions;
    for (int index = 0, count = GetExpressionCount(); index < count; ++index)
        expressions.push_back(GetExpressionAt(index));
    // The fields are joined by AND: a filter with an alternative stays whole, and the fields narrow it. What is ANDed
    // with all of it, outside a bracket, the fields may show, as they write it again.
    const bool alternative = HoldsAlternative(expressions);
    const std::size_t alternativesEnd = alternative ? AlternativesEnd(expressions) : 0;
    for (std::size_t index = 0; index < expressions.size(); ++index) {
        CFilterExpression& expression = expressions[index];
        if (alternative && (index < alternativesEnd || expression.GroupId != 0))
            expression.Tag = 0;
        else
            ReadExpression(expression);
        if (expression.Tag != kAssistantTag)
            FKeptExpressions.push_back(expression);
    }
}

void TDLG_FilterBase::ReadExpression(CFilterExpression& expression) {
    // What no field shows is kept on its own column, with its own value.
    const CFilterExpression arrived = expression;
    for (const CFilterRead& read : fDescription.Reads) {
        if (expression.FieldName != read.Arriving)
            continue;
        // Only an equality names the record; any other comparison stays as it is.
        if (expression.ExpCompare != kEqual)
            break;
        expression.FieldName = read.Becomes;
        const AW::ARoObject* record = nullptr;
        if (read.ByColumn) {
            const AW::CRoObjectDef* def = FDatabase.GetObjectDef(read.ClassNo);
            AW::CRoKey key;
            key.AddString(expression.Value);
            if (const int field = def ? def->GetFieldNo(read.ByColumn) : -1; field >= 0)
                record = FDatabase.LoadRecord(read.ClassNo, key, {field});
        } else {
            bool isNumber = false;
            const std::int64_t id = expression.Value.toLongLong(&isNumber);
            record = RecordById(FDatabase, read.ClassNo, isNumber ? id : read.Default, read.IntKey);
        }
        if (record)
            expression.Value = ColumnText(*record, read.TextColumn);
        break;
    }
    // One day may show in both ends of a range.
    bool shownSomewhere = false;
    for (const CRow& row : fRows) {
        const CFilterField& field = *row.Field;
        if (expression.FieldName != field.Column)
            continue;
        // A text field shows only what it would write again: its operator with its type, so that "without a value"
        // is not read as an empty field and dropped. A date field shows a date, never "without a date".
        const bool shown =
            field.DateCompare < 0
                ? std::pair{expression.ExpCompare, expression.ExpType} == TextRule(expression.Value)
                : !expression.Value.isEmpty() && (field.AnyCompare || expression.ExpCompare == field.DateCompare ||
                                                  (field.OneDay && expression.ExpCompare == kEqual));
        if (shown) {
            row.SetText(expression.Value);
            shownSomewhere = true;
        }
    }
    if (!shownSomewhere) {
        expression = arrived;
        expression.Tag = 0;
    }
}

void TDLG_FilterBase::ApplyAssistant() {
    if (FBusy)
        return;
    ClearExpressions();
    // The radio group shows the setting, which only it changes while the assistant is active.
    // A condition repeated in an AND of conditions adds nothing and is added once. Among alternatives each
    // condition belongs to its own term, so a filter with an alternative comes back whole.
    if (fKeep->isChecked()) {
        const bool whole = HoldsAlternative(FKeptExpressions);
        for (const CFilterExpression& kept : FKeptExpressions)
            if (whole || !HasExpression(kept))
                AddExpression(kept);
    }
    // Applying reads the list's rows once; a further refresh of filter or list would read them again.
    AddOwnExpressions();
}

void TDLG_FilterBase::AddOwnExpressions() {
    for (const CRow& row : fRows) {
        const QString text = row.Text();
        if (row.Field->DateCompare < 0) {
            if (!text.isEmpty())
                AddTextExpression(row.Field->Column, TextOf(row));
        } else if (const auto date = Platform::ParseDate(text); text.size() >= kShortDateLength && date) {
            AddDateExpression(row.Field->Column, Platform::DateToStr(TDateTime(*date)), row.Field->DateCompare);
        }
    }
    ApplyFilter();
}

void TDLG_FilterBase::ApplyFilter() {
    GetFilter()->Apply();
}

void TDLG_FilterBase::AddTextExpression(const QString& column, const QString& value) {
    const auto [compare, type] = TextRule(value);
    AddAssistantExpression({column, value, compare, type, kAnd, 0, kAssistantTag});
}

void TDLG_FilterBase::AddDateExpression(const QString& column, const QString& value, int compare) {
    AddAssistantExpression({column, value, compare, kValue, kAnd, 0, kAssistantTag});
}

void TDLG_FilterBase::AddAssistantExpression(const CFilterExpression& expression) {
    AW::CFilter* filter = GetFilter();
    // A value that its column cannot hold matches nothing; the host refuses it, and the list shows the rest.
    if (Gorvel::AddExpression(*filter, expression))
        filter->SetTagAt(filter->GetExpressionCount() - 1, expression.Tag);
}

// The fields

QString TDLG_FilterBase::TextOf(const CRow& row) const {
    const QString text = row.Text();
    const CFill& fill = row.Field->Fill;
    if (!row.Combo || !fill.CustomerColumn)
        return text;
    const int item = row.Combo->findText(text, Qt::MatchExactly);
    const std::int64_t id = item < 0 ? -1 : row.Combo->itemData(item).toLongLong();
    if (id == -1)
        return text;
    auto& database = const_cast<VXRO::AwCDatabase&>(FDatabase);
    const AW::ARoObject* record = RecordById(database, fill.ClassNo, id);
    return record ? ColumnText(*record, fill.TextColumn) : text;
}

void TDLG_FilterBase::ClearControls() {
    fReload.clear();
    for (const CRow& row : fRows) {
        const QSignalBlocker quiet(row.Combo ? static_cast<QObject*>(row.Combo) : row.Date);
        if (row.Combo && !row.Field->Fill.KeepItems)
            row.Combo->clear();
        row.SetText({});
        row.Clear->setEnabled(false);
    }
}

bool TDLG_FilterBase::IsUnfinishedDate(const CRow& row) {
    const QString text = row.Text().trimmed();
    return row.Date && !text.isEmpty() && (text.size() < kShortDateLength || !Platform::ParseDate(text));
}

void TDLG_FilterBase::RefuseNoDate(const CRow& row) {
    if (!row.Date || row.Text().trimmed().isEmpty() || Platform::ParseDate(row.Text()))
        return;
    // After the field has let the focus go, so that the message does not end its editing once more.
    Platform::Defer(this, [this, &row] {
        if (!row.Text().trimmed().isEmpty() && !Platform::ParseDate(row.Text())) {
            Platform::ShowError(QString("„%1“ ist kein gültiges Datum. Bitte geben Sie ein Datum in der Form "
                                        "TT.MM.JJJJ ein, zum Beispiel 03.03.2025; der Filter bleibt, wie er war.")
                                    .arg(row.Text().trimmed()));
            FocusControl(row.Date);
            row.Date->selectAll();
        }
    });
}

void TDLG_FilterBase::OnChange(const CRow& row) {
    row.Clear->setEnabled(!row.Text().isEmpty());
    // A date counts once it is typed whole; until then, and for an impossible one, the list keeps its filter.
    if (IsUnfinishedDate(row))
        return;
    // Another customer has other locations, cost centres and departments, where the program ties them to customers.
    if (!FBusy && IsCustomerField(*row.Field)) {
        ReadCustomerOptions();
        for (const CRow& other : fRows)
            if (const char* option = other.Field->Fill.CustomerOption; option && CustomerOption(option))
                fReload.insert(option);
    }
    // The list follows when typing pauses, so that no keystroke waits for it.
    fTypingPause.Restart();
}

void TDLG_FilterBase::ClearButtonClicked(const CRow& row) {
    row.SetText({});
    fTypingPause.Flush();
    if (FLastEdit)
        FocusControl(FLastEdit);
}

void TDLG_FilterBase::OnEnter(const CRow& row, bool entered) {
    FLastEdit = row.Combo ? static_cast<QWidget*>(row.Combo) : row.Date;
    const CFill& fill = row.Field->Fill;
    if (row.Combo && fill.ClassNo != 0 &&
        (row.Combo->count() == 0 || fill.EveryEntry || (fill.CustomerOption && fReload.contains(fill.CustomerOption))))
        Fill(row);
    if (row.Field->ApplyOnEntry && entered) {
        OnChange(row);
        fTypingPause.Flush();
    }
}

bool TDLG_FilterBase::FillOfCustomer(const CRow& row, std::vector<std::pair<QString, std::int64_t>>& items) {
    const CFill& fill = row.Field->Fill;
    ReadCustomerOptions();
    if (!CustomerOption(fill.CustomerOption))
        return false;
    const QString customer = CustomerText();
    const QString primary =
        fDescription.FollowsPrimaryFilter ? AW::CFilter(fDescription.Table).GetPrimaryFilter() : QString();
    if (customer.isEmpty() && !primary.contains("CUST_ID"))
        return false;

    // The host's list of the class shows the customer's records for a moment, and then what it showed before.
    const AW::CFilter other(fill.CustomerList);
    CFilterExpVector saved;
    for (int index = 0, count = other.GetExpressionCount(); index < count; ++index)
        saved.push_back(ExpressionAt(other, index, 0));
    other.ClearExpressions();
    const QString savedPrimary = other.GetPrimaryFilter();
    other.ClearPrimaryFilter();
    if (customer.isEmpty()) {
        static const QRegularExpression customerColumn(R"(\bCUST_ID\b)");
        other.SetPrimaryFilter(QString(primary).replace(customerColumn, fill.CustomerColumn));
    } else {
        other.AddExpression(fDescription.CustomerAcronym, customer, kEqual, kValue, kAnd, 0);
    }
    other.Apply();
    AW::CRoCursor cursor(&FDatabase, fill.ClassNo);
    for (cursor.Open1(1, true); !cursor.isEof(); cursor.Next())
        if (const AW::ARoObject* record = cursor.getCurRecord())
            items.emplace_back(ColumnText(*record, fill.TextColumn), record->GetKeyValue());
    cursor.Close();
    other.ClearExpressions();
    if (savedPrimary.isEmpty())
        other.ClearPrimaryFilter();
    else
        other.SetPrimaryFilter(savedPrimary);
    for (const CFilterExpression& expression : saved)
        Gorvel::AddExpression(other, expression);
    other.Apply();
    return true;
}

QString TDLG_FilterBase::CustomerText() const {
    const auto customer = std::ranges::find_if(fRows, [](const CRow& row) { return IsCustomerField(*row.Field); });
    return customer == fRows.end() ? QString() : customer->Text();
}

void TDLG_FilterBase::Fill(const CRow& row) {
    const BTL::CHourGlassCursor wait;
    const CFill& fill = row.Field->Fill;
    fReload.erase(fill.CustomerOption);
    std::vector<std::pair<QString, std::int64_t>> items;
    if (!fill.CustomerOption || !FillOfCustomer(row, items))
        FillAll(row, items);
    std::ranges::stable_sort(items,
                             [](const auto& a, const auto& b) { return a.first.localeAwareCompare(b.first) < 0; });
    // The text that the user has typed stays.
    const QSignalBlocker quiet(row.Combo);
    const QString typed = row.Combo->currentText();
    row.Combo->clear();
    for (const auto& [text, id] : items)
        row.Combo->addItem(text, QVariant::fromValue(id));
    row.Combo->setEditText(typed);
}

void TDLG_FilterBase::FillAll(const CRow& row, std::vector<std::pair<QString, std::int64_t>>& items) {
    const CFill& fill = row.Field->Fill;
    AW::CRoCursor cursor(&FDatabase, fill.ClassNo);
    for (cursor.Open1(0, fill.Sorted); !cursor.isEof(); cursor.Next()) {
        const AW::ARoObject* record = cursor.getCurRecord();
        if (!record)
            continue;
        if (fill.OnlyIf && !record->GetBoolean(record->GetFieldNoByName(fill.OnlyIf)))
            continue;
        if (fill.SkipTemplate && record->GetKeyValue() == -1)
            continue;
        QString text = fill.DateText ? DateText(*record, fill.TextColumn) : ColumnText(*record, fill.TextColumn);
        if (fill.SecondColumn)
            text += ' ' + ColumnText(*record, fill.SecondColumn);
        if (fill.Distinct &&
            (text.trimmed().isEmpty() || std::ranges::count(items, text, &std::pair<QString, std::int64_t>::first)))
            continue;
        std::int64_t id = -1;
        if (fill.CustomerColumn) {
            id = record->GetKeyValue();
            text += CustomerSuffix(FDatabase, record->GetInt64(record->GetFieldNoByName(fill.CustomerColumn)));
        }
        items.emplace_back(text, id);
    }
    cursor.Close();
}

bool TDLG_FilterBase::eventFilter(QObject* watched, QEvent* event) {
    if (watched == fWaitingFor && event->type() == QEvent::Expose && fWaitingFor->isExposed()) {
        fWaitingFor->removeEventFilter(this);
        const QPointer<QWidget> list = fWaitingList;
        Platform::Defer(this, [this, list, keyboard = fWaitingForKeyboard] {
            if (list && list->window()->isVisible())
                ShowBesideList(list, keyboard);
        });
        fWaitingFor = nullptr;
    }
    if (event->type() == QEvent::FocusIn) {
        // The window that comes back to the front reads the list's filter; only a field that the user enters within
        // it may write it.
        const bool entered = static_cast<QFocusEvent*>(event)->reason() != Qt::ActiveWindowFocusReason;
        for (const CRow& row : fRows)
            if (watched == row.Combo || watched == row.Date)
                Platform::Guard([&] { OnEnter(row, entered); });
    }
    return TForm::eventFilter(watched, event);
}
