#include "tests/support/Form.h"

#include "Platform/Application.h"
#include "Platform/Events.h"
#include "Platform/Files.h"
#include "Platform/Form.h"
#include "Platform/Menu.h"

#include <QAbstractSpinBox>
#include <QDeadlineTimer>
#include <QListView>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTest>
#include <QTextEdit>
#include <QThread>
#include <QToolButton>
#include <QTreeView>

namespace {

QString Plain(const QString& caption) {
    static const QRegularExpression ending(R"([\s:.…]+$)");
    const QString plain = Platform::StripAccessKey(caption).section('\t', 0, 0).simplified();
    const QString cut = QString(plain).remove(ending);
    return cut.isEmpty() ? plain : cut;
}

bool Reads(const QString& caption, const QString& wanted) {
    return !caption.isEmpty() && (caption == wanted || Plain(caption) == Plain(wanted));
}

template <class... Types>
bool IsOneOf(QWidget* widget) {
    return (qobject_cast<Types*>(widget) || ...);
}

bool IsEditor(QWidget* widget) {
    return IsOneOf<QLineEdit, QComboBox, QAbstractSpinBox, QTextEdit, QPlainTextEdit>(widget);
}

bool IsView(QWidget* widget) {
    return IsOneOf<QTableView, QTreeView, QListView>(widget);
}

/// The widgets of a window, without those of its pop-ups and dialogs.
QWidgetList WidgetsIn(QWidget* parent) {
    QWidgetList widgets = parent->findChildren<QWidget*>();
    widgets.removeIf([&](QWidget* widget) { return widget->window() != parent->window(); });
    return widgets;
}

QWidget* FirstWidgetOf(QLayoutItem* item) {
    if (item && item->layout())
        return FirstWidgetOf(item->layout()->itemAt(0));
    return item ? item->widget() : nullptr;
}

/// The control that a label stands for: its buddy, else what follows it in its layout.
QWidget* ControlOf(QLabel* label) {
    if (label->buddy())
        return label->buddy();
    for (QLayout* layout : label->parentWidget()->findChildren<QLayout*>()) {
        const int index = layout->indexOf(label);
        if (index < 0)
            continue;
        int row = 0, column = 0, rows = 0, columns = 0;
        if (auto* form = qobject_cast<QFormLayout*>(layout)) {
            QFormLayout::ItemRole role{};
            form->getItemPosition(index, &row, &role);
            return role == QFormLayout::LabelRole ? FirstWidgetOf(form->itemAt(row, QFormLayout::FieldRole)) : nullptr;
        }
        if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
            grid->getItemPosition(index, &row, &column, &rows, &columns);
            QWidget* beside = FirstWidgetOf(grid->itemAtPosition(row, column + columns));
            QWidget* below = FirstWidgetOf(grid->itemAtPosition(row + rows, column));
            return !beside || (IsOneOf<QLabel>(beside) && below && !IsOneOf<QLabel>(below)) ? below : beside;
        }
        return FirstWidgetOf(layout->itemAt(index + 1));
    }
    return nullptr;
}

QString CaptionOf(QWidget* widget) {
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
        return button->text();
    auto* group = qobject_cast<QGroupBox*>(widget);
    return group ? group->title() : QString();
}

/// The widgets that answer to a name, the better ways of naming first.
QWidgetList Candidates(QWidget* window, const QString& name) {
    QWidgetList named, captioned, hinted;
    for (QWidget* widget : WidgetsIn(window)) {
        auto* label = qobject_cast<QLabel*>(widget);
        auto* tool = qobject_cast<QToolButton*>(widget);
        if (name.isEmpty() || widget->objectName().compare(name, Qt::CaseInsensitive) == 0)
            named << widget;
        else if (Reads(CaptionOf(widget), name))
            captioned << widget;
        else if (label && Reads(label->text(), name))
            captioned << ControlOf(label) << label;
        else if (Reads(widget->toolTip(), name) || Reads(widget->accessibleName(), name) ||
                 (tool && tool->defaultAction() && tool->defaultAction()->objectName() == name))
            hinted << widget;
    }
    captioned.removeAll(nullptr);
    return named + captioned + hinted;
}

using TMenuPath = QList<QAction*>;

/// The items that lead to the named one. With `opening`, each menu on the way may bring its items up to date.
TMenuPath FindItem(const QList<QAction*>& items, const QStringList& names, bool opening) {
    TMenuPath hidden;
    for (QAction* item : items) {
        const bool matches = Reads(item->text(), names.first()) ||
                             Platform::NameOf(item).compare(names.first(), Qt::CaseInsensitive) == 0;
        if (!matches)
            continue;
        if (opening && item->menu())
            Q_EMIT item->menu()->aboutToShow();
        const TMenuPath rest =
            names.size() > 1 ? FindItem(Platform::SubItems(item), names.mid(1), opening) : TMenuPath();
        if (names.size() > 1 && rest.isEmpty())
            continue;
        if (item->isVisible())
            return TMenuPath{item} + rest;
        hidden = TMenuPath{item} + rest;
    }
    for (QAction* item : items) {
        if (FindItem(Platform::SubItems(item), names, false).isEmpty() && names.size() == 1)
            continue;
        if (opening && item->menu())
            Q_EMIT item->menu()->aboutToShow();
        if (const TMenuPath rest = FindItem(Platform::SubItems(item), names, opening); !rest.isEmpty())
            return TMenuPath{item} + rest;
    }
    return hidden;
}

TMenuPath FindItem(QWidget* window, const QString& path) {
    const QWidget* menu = qobject_cast<QMenu*>(window) ? window : window->findChild<QMenuBar*>();
    return menu ? FindItem(menu->actions(), path.split(" > "), true) : TMenuPath();
}

bool IsColumnShown(QAbstractItemView* view, int column) {
    if (auto* table = qobject_cast<QTableView*>(view))
        return !table->isColumnHidden(column);
    if (auto* tree = qobject_cast<QTreeView*>(view))
        return !tree->isColumnHidden(column);
    return column == static_cast<QListView*>(view)->modelColumn();
}

/// The shown cells of all rows, with the branches of a tree in their places.
QList<QModelIndexList> CellsOf(QAbstractItemView* view, const QModelIndex& parent) {
    QAbstractItemModel* model = view->model();
    QList<QModelIndexList> rows;
    while (model && model->canFetchMore(parent))
        model->fetchMore(parent);
    for (int row = 0; model && row < model->rowCount(parent); ++row) {
        QModelIndexList& cells = rows.emplace_back();
        const int columns =
            IsOneOf<QListView>(view) ? static_cast<QListView*>(view)->modelColumn() + 1 : model->columnCount(parent);
        for (int column = 0; column < columns; ++column)
            if (IsColumnShown(view, column))
                cells << model->index(row, column, parent);
        if (IsOneOf<QTreeView>(view))
            rows << CellsOf(view, model->index(row, 0, parent));
    }
    return rows;
}

QModelIndex FindCell(QAbstractItemView* view, const QString& text) {
    for (const QModelIndexList& row : CellsOf(view, view->rootIndex()))
        for (const QModelIndex& cell : row)
            if (cell.data().toString() == text)
                return cell;
    return {};
}

void TypeCharacter(QWidget* editor, QChar character) {
    const auto key = character == '\n'             ? Qt::Key_Return
                     : character.unicode() < 0x100 ? Qt::Key(character.toUpper().unicode())
                                                   : Qt::Key_unknown;
    QTest::sendKeyEvent(QTest::Click, editor, key, QString(character), Qt::NoModifier);
}

} // namespace

namespace Test {

void Settle() {
    for (int round = 0; round < 3; ++round)
        Platform::ProcessMessages();
    // What follows typing waits for a pause, as a user who looks at the result after typing gives it.
    const QDeadlineTimer deadline(5'000);
    while (Platform::CPause::PendingCount() > 0 && !deadline.hasExpired()) {
        QThread::msleep(5);
        Platform::ProcessMessages();
    }
}

bool WaitFor(const std::function<bool()>& condition, int timeoutMs) {
    const QDeadlineTimer deadline(timeoutMs);
    for (Settle(); !condition(); Settle()) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(10);
    }
    return true;
}

// Finding

Form Form::Named(const QString& name) {
    if (TForm* form = Platform::FindForm(name))
        return form;
    for (TForm* form : Platform::Forms())
        if (form->isVisible() && form->windowTitle() == name)
            return form;
    throw std::runtime_error("There is no form \"" + name.toStdString() + "\".");
}

void Form::Fail(const QString& what) const {
    throw std::runtime_error(QString("In \"%1\": %2.").arg(Title(), what).toStdString());
}

QWidget* Form::Window() const {
    if (!fWindow)
        throw std::runtime_error("The window no longer exists.");
    return fWindow;
}

QWidget* Form::Search(const QString& control, const TFilter& fits) const {
    // A composite control, or a group, stands for the fitting one inside it.
    QWidgetList found = Candidates(Window(), control);
    for (QWidget* candidate : QWidgetList(found))
        found << WidgetsIn(candidate);
    found.removeIf([&](QWidget* widget) { return !fits(widget); });
    const auto shown = std::ranges::find_if(found, [&](QWidget* widget) { return widget->isVisibleTo(Window()); });
    return shown != found.end() ? *shown : found.value(0);
}

QWidget* Form::Require(const QString& control, const TFilter& fits) const {
    QWidget* widget = Search(control, fits);
    if (!widget)
        Fail(QString("there is no fitting control \"%1\"").arg(control));
    return widget;
}

QAction* Form::MenuItem(const QString& path) const {
    const TMenuPath items = FindItem(Window(), path);
    if (items.isEmpty())
        Fail(QString("there is nothing named \"%1\"").arg(path));
    return items.last();
}

// Acting

void Form::Activate() {
    Settle();
    if (!IsOpen())
        Fail("the window is not open");
    const auto* form = qobject_cast<TForm*>(Window()->window());
    if (!Window()->isEnabled() || (form && form->IsBlocked()))
        Fail("the window takes no input");
    if (!Window()->isActiveWindow() && Window()->windowType() != Qt::Popup) {
        Window()->activateWindow();
        Settle();
    }
}

void Form::Reach(QWidget* control, const QString& name) {
    if (!control->isVisible())
        Fail(QString("\"%1\" is hidden").arg(name));
    if (!control->isEnabled())
        Fail(QString("\"%1\" is disabled").arg(name));
    if (control->focusPolicy() & Qt::ClickFocus)
        control->setFocus(Qt::MouseFocusReason);
}

void Form::Focus(const QString& control) {
    Activate();
    Reach(Require(control, [](QWidget* widget) { return widget->focusPolicy() != Qt::NoFocus; }), control);
    Settle();
}

void Form::Type(const QString& control, const QString& text) {
    Activate();
    QWidget* editor = Require(control, IsEditor);
    Reach(editor, control);
    if (editor->property("readOnly").toBool() || (IsOneOf<QComboBox>(editor) && !editor->property("editable").toBool()))
        Fail(QString("\"%1\" is read-only").arg(control));
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty() || (IsOneOf<QLineEdit>(editor) && !editor->property("inputMask").toString().isEmpty()))
        QTest::keyClick(editor, Qt::Key_Delete);
    for (const QChar character : text)
        TypeCharacter(editor, character);
    Settle();
}

void Form::Press(const QString& button) {
    Activate();
    auto* found = Find<QAbstractButton>(button);
    Reach(found, button);
    if (auto* tool = qobject_cast<QToolButton*>(found);
        tool && tool->popupMode() == QToolButton::InstantPopup && tool->menu())
        tool->showMenu();
    else
        found->click();
    Settle();
}

void Form::Choose(const QString& control, const QString& item) {
    Activate();
    QWidget* found = Require(control, [&](QWidget* widget) {
        return IsOneOf<QComboBox>(widget) || IsView(widget) ||
               (IsOneOf<QAbstractButton>(widget) && Reads(CaptionOf(widget), item));
    });
    if (IsView(found))
        return SelectRow(item, control);
    Reach(found, control);
    if (auto* combo = qobject_cast<QComboBox*>(found)) {
        // Some lists are filled only when they drop down.
        combo->showPopup();
        const int index = combo->findText(item);
        if (index < 0) {
            combo->hidePopup();
            Fail(QString("\"%1\" has no item \"%2\", only: %3").arg(control, item, Items(control).join(", ")));
        }
        combo->view()->setCurrentIndex(combo->model()->index(index, combo->modelColumn(), combo->rootModelIndex()));
        QTest::keyClick(combo->view(), Qt::Key_Enter);
    } else {
        static_cast<QAbstractButton*>(found)->click();
    }
    Settle();
}

void Form::Check(const QString& control, bool checked) {
    Activate();
    QWidget* box = Require(control, [](QWidget* widget) { return widget->property("checkable").toBool(); });
    Reach(box, control);
    if (box->property("checked").toBool() != checked) {
        if (auto* button = qobject_cast<QAbstractButton*>(box))
            button->click();
        else
            QTest::keyClick(box, Qt::Key_Space);
    }
    Settle();
}

void Form::Menu(const QString& path) {
    Activate();
    const TMenuPath items = FindItem(Window(), path);
    if (items.isEmpty())
        Fail(QString("there is no menu item \"%1\"").arg(path));
    for (const QAction* item : items)
        if (!item->isVisible() || !item->isEnabled())
            Fail(QString("the menu item \"%1\" is hidden or disabled").arg(item->text()));
    if (auto* popup = qobject_cast<QMenu*>(Window()); popup && items.size() == 1) {
        popup->setActiveAction(items.last()); // Only so does `QMenu::exec` learn of the choice.
        QTest::keyClick(popup, Qt::Key_Return);
    } else {
        items.last()->trigger();
    }
    Settle();
}

void Form::Page(const QString& caption) {
    Activate();
    for (QTabBar* tabs : Window()->findChildren<QTabBar*>()) {
        for (int index = 0; tabs->isVisible() && index < tabs->count(); ++index) {
            const auto* pages = qobject_cast<QTabWidget*>(tabs->parentWidget());
            const bool matches =
                Reads(tabs->tabText(index), caption) || (pages && pages->widget(index)->objectName() == caption);
            if (matches && tabs->isEnabled() && tabs->isTabVisible(index) && tabs->isTabEnabled(index)) {
                tabs->setCurrentIndex(index);
                return Settle();
            }
        }
    }
    Fail(QString("there is no page \"%1\" to choose").arg(caption));
}

void Form::Key(const QString& key) {
    Activate();
    const QKeySequence keys = Platform::TextToShortCut(key);
    if (keys.isEmpty())
        Fail(QString("\"%1\" is no key").arg(key));
    QWidget* target = Window()->focusWidget() ? Window()->focusWidget() : Window();
    const bool isPrintable = key.size() == 1;
    if (isPrintable)
        TypeCharacter(target, key[0]);
    else
        QTest::sendKeyEvent(QTest::Click, target, keys[0].key(), keys[0].key() == Qt::Key_Space ? " " : QString(),
                            keys[0].keyboardModifiers());
    Settle();
}

void Form::ClickRow(const QString& text, const QString& view, bool twice) {
    Activate();
    const QPointer found = static_cast<QAbstractItemView*>(Require(view, IsView));
    Reach(found, view);
    const QModelIndex cell = FindCell(found, text);
    if (!cell.isValid())
        Fail(QString("no row shows \"%1\"").arg(text));
    found->scrollTo(cell);
    const QPoint centre = found->visualRect(cell).intersected(found->viewport()->rect()).center();
    QTest::mouseClick(found->viewport(), Qt::LeftButton, {}, centre);
    if (twice && found)
        QTest::mouseDClick(found->viewport(), Qt::LeftButton, {}, centre);
    if (twice && found && found->isVisible())
        QTest::mouseRelease(found->viewport(), Qt::LeftButton, {}, centre);
    Settle();
}

void Form::SelectRow(const QString& text, const QString& view) {
    ClickRow(text, view, false);
}

void Form::DoubleClickRow(const QString& text, const QString& view) {
    ClickRow(text, view, true);
}

void Form::Close() {
    Activate();
    Window()->close();
    Settle();
}

// Reading

QString Form::Title() const {
    return Window()->windowTitle();
}

QString Form::Text(const QString& control) const {
    QWidget* widget =
        Require(control, [](QWidget* widget) { return IsEditor(widget) || IsOneOf<QLabel, QAbstractButton>(widget); });
    if (auto* combo = qobject_cast<QComboBox*>(widget))
        return combo->currentText();
    return widget->property(IsOneOf<QTextEdit, QPlainTextEdit>(widget) ? "plainText" : "text").toString();
}

QStringList Form::Items(const QString& control) const {
    QStringList items;
    QWidget* widget = Require(control, [](QWidget* widget) { return IsOneOf<QComboBox>(widget) || IsView(widget); });
    if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        for (int index = 0; index < combo->count(); ++index)
            items << combo->itemText(index);
    } else {
        for (const QStringList& row : Rows(control))
            items << row.value(0);
    }
    return items;
}

QList<QStringList> Form::Rows(const QString& view) const {
    auto* found = static_cast<QAbstractItemView*>(Require(view, IsView));
    QList<QStringList> rows;
    for (const QModelIndexList& cells : CellsOf(found, found->rootIndex())) {
        QStringList& row = rows.emplace_back();
        for (const QModelIndex& cell : cells)
            row << cell.data().toString();
    }
    return rows;
}

bool Form::IsEnabled(const QString& control) const {
    const QWidget* widget = Search(control, [](QWidget*) { return true; });
    return widget ? widget->isEnabled() : MenuItem(control)->isEnabled();
}

bool Form::IsVisible(const QString& control) const {
    const QWidget* widget = Search(control, [](QWidget*) { return true; });
    return widget ? widget->isVisible() : MenuItem(control)->isVisible();
}

bool Form::IsChecked(const QString& control) const {
    const QWidget* box = Search(control, [](QWidget* widget) { return widget->property("checkable").toBool(); });
    return box ? box->property("checked").toBool() : MenuItem(control)->isChecked();
}

bool Form::IsOpen() const {
    if (const auto* form = qobject_cast<TForm*>(fWindow); form && form->IsModal())
        return form->ModalResult() == kMR_None;
    return fWindow && fWindow->isVisible();
}

void Form::Screenshot(const QString& name) const {
    const QString folder = qEnvironmentVariable("VX_SCREENSHOTS");
    if (folder.isEmpty())
        return;
    Settle();
    Platform::MakeFolder(folder);
    if (!Window()->grab().save(folder + '/' + name + ".png"))
        Fail("the screenshot cannot be saved");
}

} // namespace Test
