#pragma once

#include "Platform/Events.h"

#include <map>

class QLineEdit;
class QToolButton;

enum EControlButton { kCB_Ellipsis, kCB_Clear, kCB_Open, kCB_Calculate, kCB_Options, kCB_Check, kCB_Refresh };

namespace BTL {

/// The small buttons at the right end of an edit. As its children they are shown, enabled and laid out with it.
class AControlButtons : public QObject {
public:
    explicit AControlButtons(QLineEdit& owner);

    /// The buttons' names, divided by '|' as a form file holds them: "kCB_Open|kCB_Clear".
    static QList<EControlButton> FromText(const QString& names);
    static QString ToText(const QList<EControlButton>& buttons);

    QList<EControlButton> VisibleButtons() const;
    void SetVisibleButtons(const QList<EControlButton>& buttons);

    /// Runs first; clearing `doDefault` suppresses the button's own action. The sender is the edit.
    std::function<void(QObject* sender, EControlButton button, bool& doDefault)> OnButtonClick;
    TNotifyEvent OnEllipsisButtonClick;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QToolButton* CreateButton(EControlButton kind);
    void Layout();
    void UpdateTabOrder();
    void ButtonClick(EControlButton kind);

    QLineEdit& fOwner;
    std::map<EControlButton, QToolButton*> fButtons;
};

} // namespace BTL
