#pragma once

#include <QPointer>
#include <QScopedValueRollback>

class QWidget;
class TForm;

namespace UTL {

/// Gives a flag a value for a scope.
using CSetBool = QScopedValueRollback<bool>;

/// Inverts a flag for a scope.
class CToggle : public CSetBool {
public:
    explicit CToggle(bool& flag) : CSetBool(flag, !flag) {}
};

} // namespace UTL

namespace BTL {

/// Sets the process-wide decimal separator for a scope.
class CSetDecimalSeparator {
public:
    explicit CSetDecimalSeparator(QChar separator = '.');
    CSetDecimalSeparator(const CSetDecimalSeparator&) = delete;
    ~CSetDecimalSeparator();

private:
    QChar fPrevious;
};

/// Hides a visible form for a scope; a modal form stays in its loop. Null is ignored.
class CHideForm {
public:
    explicit CHideForm(TForm* form);
    CHideForm(const CHideForm&) = delete;
    ~CHideForm();

    /// The form that this scope has hidden, or null.
    TForm* GetFormW() const;

private:
    QPointer<QObject> fForm;
};

/// Disables a control or a whole form for a scope; it gets the focus back that it had.
class CDisableControl {
public:
    explicit CDisableControl(QWidget* control);
    CDisableControl(const CDisableControl&) = delete;
    ~CDisableControl();

private:
    QPointer<QWidget> fControl;
    QPointer<QWidget> fFocused;
};

using CDisableForm = CDisableControl;

/// Shows a control for a scope.
class CShowControl {
public:
    explicit CShowControl(QWidget* control, bool visible = true);
    CShowControl(const CShowControl&) = delete;
    ~CShowControl();

private:
    QPointer<QWidget> fControl;
    bool fWasHidden;
};

/// Hides a control for a scope.
class CHideControl : public CShowControl {
public:
    explicit CHideControl(QWidget* control) : CShowControl(control, false) {}
};

} // namespace BTL
