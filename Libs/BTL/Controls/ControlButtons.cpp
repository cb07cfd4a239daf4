#include "BTL/Controls/ControlButtons.h"

#include <QLineEdit>
#include <QToolButton>

namespace BTL {
namespace {

/// How a button is named in form files and how it looks.
struct CButtonInfo {
    EControlButton Kind;
    const char* Name;
    const char* Caption;
    const char* Icon;
};

constexpr CButtonInfo kButtons[] = {
    {kCB_Ellipsis, "kCB_Ellipsis", "...", nullptr},
    {kCB_Clear, "kCB_Clear", "Leeren", "edit-clear"},
    {kCB_Open, "kCB_Open", "Öffnen", "document-open"},
    {kCB_Calculate, "kCB_Calculate", "Berechnen", "accessories-calculator"},
    {kCB_Options, "kCB_Options", "Optionen", "configure"},
    {kCB_Check, "kCB_Check", "Prüfen", "dialog-ok"},
    {kCB_Refresh, "kCB_Refresh", "Aktualisieren", "view-refresh"},
};

constexpr int kButtonWidth = 24;

} // namespace

AControlButtons::AControlButtons(QLineEdit& owner) : fOwner(owner) {
    owner.installEventFilter(this);
}

QList<EControlButton> AControlButtons::FromText(const QString& names) {
    QList<EControlButton> buttons;
    for (const CButtonInfo& info : kButtons)
        if (names.contains(info.Name))
            buttons += info.Kind;
    return buttons;
}

QString AControlButtons::ToText(const QList<EControlButton>& buttons) {
    QStringList names;
    for (const EControlButton kind : buttons)
        names += kButtons[kind].Name;
    return names.join(u'|');
}

QList<EControlButton> AControlButtons::VisibleButtons() const {
    QList<EControlButton> buttons;
    for (const auto& [kind, button] : fButtons)
        buttons += kind;
    return buttons;
}

void AControlButtons::SetVisibleButtons(const QList<EControlButton>& buttons) {
    for (const CButtonInfo& info : kButtons) {
        const bool exists = fButtons.contains(info.Kind);
        if (exists && !buttons.contains(info.Kind))
            delete fButtons.extract(info.Kind).mapped();
        else if (!exists && buttons.contains(info.Kind))
            fButtons[info.Kind] = CreateButton(info.Kind);
    }
    fOwner.setTextMargins(0, 0, int(fButtons.size()) * kButtonWidth, 0);
    Layout();
    UpdateTabOrder();
}

QToolButton* AControlButtons::CreateButton(EControlButton kind) {
    const CButtonInfo& info = kButtons[kind];
    auto* button = new QToolButton(&fOwner);
    button->setText(info.Caption);
    if (info.Icon) {
        button->setIcon(Platform::Icon(info.Icon));
        button->setToolTip(info.Caption);
    }
    button->setCursor(Qt::ArrowCursor);
    Platform::SetOnClick(button, [this, kind] { ButtonClick(kind); });
    button->show();
    return button;
}

void AControlButtons::Layout() {
    int left = fOwner.width() - int(fButtons.size()) * kButtonWidth;
    for (const auto& [kind, button] : fButtons) {
        button->setObjectName(fOwner.objectName() + "_B" + QString::number(kind));
        button->setGeometry(left, 0, kButtonWidth, fOwner.height());
        left += kButtonWidth;
    }
}

void AControlButtons::UpdateTabOrder() {
    const bool isTabStop = fOwner.focusPolicy() & Qt::TabFocus;
    QWidget* previous = &fOwner;
    for (const auto& [kind, button] : fButtons) {
        button->setFocusPolicy(isTabStop ? Qt::TabFocus : Qt::NoFocus);
        QWidget::setTabOrder(std::exchange(previous, button), button);
    }
}

bool AControlButtons::eventFilter(QObject*, QEvent* event) {
    if (event->type() == QEvent::Resize)
        Layout();
    else if (event->type() == QEvent::Show) // The form has set its own tab order by now.
        UpdateTabOrder();
    return false;
}

void AControlButtons::ButtonClick(EControlButton kind) {
    const QPointer<QObject> alive(this);
    bool doDefault = true;
    if (OnButtonClick)
        OnButtonClick(&fOwner, kind, doDefault);
    if (!alive || !doDefault)
        return;
    if (kind == kCB_Ellipsis && OnEllipsisButtonClick)
        OnEllipsisButtonClick(&fOwner);
    else if (kind == kCB_Clear)
        fOwner.clear();
}

} // namespace BTL
