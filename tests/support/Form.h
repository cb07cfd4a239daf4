#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

namespace Test {

/// Does in a window what a user does.
///
/// A control is named by its caption, by the label beside it, by its tool tip or by its component name; "&" and a
/// closing ":" or "..." do not count. What a user could not do (the control is missing, hidden, on another page or
/// disabled, or the form is closed or waits for a modal one) raises an exception, which fails the test.
class Form {
public:
    Form(QWidget* window) : fWindow(window) {}
    Form(QWidget& window) : fWindow(&window) {}
    /// The form of that component name, or the visible one of that title.
    static Form Named(const QString& name);

    /// Replaces the text of an editor key by key; the focus stays in it.
    void Type(const QString& control, const QString& text);
    void Press(const QString& button);
    /// Chooses an item of a combo box or list, or a button of a group.
    void Choose(const QString& control, const QString& item);
    void Check(const QString& control, bool checked = true);
    /// Chooses a menu item by its path ("Datei > Neu"), or by its caption or name alone.
    void Menu(const QString& path);
    /// Brings the page with this tab to the front.
    void Page(const QString& caption);
    void Focus(const QString& control);
    /// Presses a key such as "Strg+F10", "Eingabe" or "Esc" in the control that has the focus.
    void Key(const QString& key);
    /// Clicks the cell with this text. `view` may be left out when the form shows only one list, grid or tree.
    void SelectRow(const QString& text, const QString& view = {});
    void DoubleClickRow(const QString& text, const QString& view = {});
    /// Presses the window's close button.
    void Close();
    /// In a dialog's script: the dialog is to close by itself after the script has ended.
    void LeaveToClose() { fIsLeftToClose = true; }

    QString Title() const;
    QString Text(const QString& control) const;
    /// The items of a combo box, or the first shown column of a view.
    QStringList Items(const QString& control) const;
    /// The texts of the shown columns, row by row.
    QList<QStringList> Rows(const QString& view = {}) const;
    // These three also take a menu item.
    bool IsEnabled(const QString& control) const;
    bool IsVisible(const QString& control) const;
    bool IsChecked(const QString& control) const;
    /// False once the window is hidden or its modal loop has a result.
    bool IsOpen() const;
    bool IsLeftToClose() const { return fIsLeftToClose; }

    /// Saves NAME.png in the folder $VX_SCREENSHOTS, when that is set.
    void Screenshot(const QString& name) const;

    QWidget* Window() const;
    template <class Control = QWidget>
    Control* Find(const QString& control) const {
        return static_cast<Control*>(Require(control, [](QWidget* widget) { return dynamic_cast<Control*>(widget); }));
    }
    QAction* MenuItem(const QString& path) const;

private:
    using TFilter = std::function<bool(QWidget*)>;

    QWidget* Search(const QString& control, const TFilter& fits) const;
    QWidget* Require(const QString& control, const TFilter& fits) const;
    void Activate();
    void Reach(QWidget* control, const QString& name);
    void ClickRow(const QString& text, const QString& view, bool twice);
    [[noreturn]] void Fail(const QString& what) const;

    QPointer<QWidget> fWindow;
    bool fIsLeftToClose = false;
};

/// Handles the pending events, and those that they cause.
void Settle();
/// Handles events until the condition holds; false when it does not within the time.
bool WaitFor(const std::function<bool()>& condition, int timeoutMs = 30'000);

} // namespace Test
