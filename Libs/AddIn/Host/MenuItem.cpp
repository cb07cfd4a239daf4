#include "AddIn/Host/MenuItem.h"

#include "AddIn/Host/AddIn.h"
#include "AddIn/Host/Service.h"
#include "AddIn/Interface/Functions/MenuItem.h"
#include "Base/Forms/Base_Form.h"
#include "Platform/Events.h"
#include "Platform/Menu.h"

#include <QMenu>
#include <QScopedValueRollback>

namespace KW {

int CMenuItem::smClicks = 0;

CMenuItem::CMenuItem(CAddIn* addIn, AW::AProxy* partner) : ALink(addIn, partner) {
    if (const auto click = FindInAddIn(Fn::CMenuItem::Click))
        fOnClick = [this, addIn, click] { addIn->Enter([&] { click(GetAW_Object()); }); };
    ConnectAction();
    CreatePartner(Fn::CMenuItem::kClass);
}

CMenuItem::CMenuItem(const QString& caption, std::function<void()> onClick)
    : ALink(nullptr, nullptr), fAction(caption), fOnClick(std::move(onClick)) {
    ConnectAction();
}

CMenuItem::~CMenuItem() {
    Remove();
    QMenu* menu = fAction.menu();
    if (!menu)
        return;
    for (QAction* item : menu->actions())
        menu->removeAction(item);
    // During a click Qt may still be at work in the menu, which then goes a moment later.
    if (smClicks == 0)
        delete menu;
}

void CMenuItem::RegisterExportFunktions(CFunctionExportMap& map) {
    namespace F = Fn::CMenuItem;
    using Item = CMenuItem;
    AddLinkPair<Item>(map, F::kClass);
    map.Add(F::InsertIn, Unguarded<&Item::InsertIn>);
    map.Add(F::Add, Unguarded<[](Item& item, ALink* child) {
                if (child)
                    item.Add(*static_cast<Item*>(child));
            }>);
    map.Add(F::GetMenuItem, Unguarded<&Item::GetMenuItem>);
    // No menu owns an add-in's entry, so the add-in may always free it.
    map.Add(F::GetOwner, [](ALink*) -> QObject* { return nullptr; });
    map.Add(F::GetCommand, Unguarded<&Item::Command>);
    map.Add(F::SetCommand, Unguarded<[](Item& item, int command) { item.Command = command; }>);
    // The caption "-" makes the entry a separator line, which shows no text.
    map.Add(F::SetCaption, Unguarded<[](Item& item, const QString& text) {
                const bool isSeparator = text == "-";
                item.fAction.setSeparator(isSeparator);
                item.fAction.setText(isSeparator ? QString() : text);
            }>);
    map.Add(F::IsChecked, Unguarded<[](Item& item) { return item.fAction.isChecked(); }>);
    map.Add(F::SetChecked, Unguarded<&Item::SetChecked>);
    map.Add(F::SetDefault, Unguarded<&Item::SetDefault>);
    map.Add(F::SetVisible, Unguarded<[](Item& item, bool visible) { item.fAction.setVisible(visible); }>);
    map.Add(F::SetEnabled, Unguarded<[](Item& item, bool enabled) { item.fAction.setEnabled(enabled); }>);
    map.Add(F::SetShortCut, Unguarded<[](Item& item, const QKeySequence& keys) { item.fAction.setShortcut(keys); }>);
}

bool CMenuItem::InsertIn(EDialog dialog, EMenuGroup group) {
    Remove();
    TBase_Form* form = AService::GetService()->GetDLG(dialog);
    if (!form || !form->InsertMenuItemW(&fAction, group))
        return false;
    fForm = form;
    return true;
}

void CMenuItem::Add(CMenuItem& child) {
    child.Remove();
    QMenu* menu = Platform::SubMenu(&fAction);
    menu->addAction(&child.fAction);
    QObject::disconnect(fOnMenuOpens);
    fOnMenuOpens = Platform::Connect(menu, &QMenu::aboutToShow, &fAction, [this] { Click(); });
}

void CMenuItem::SetChecked(bool checked) {
    fAction.setCheckable(true);
    fAction.setChecked(checked);
}

void CMenuItem::SetDefault(bool isDefault) {
    QFont font = fAction.font();
    font.setBold(isDefault);
    fAction.setFont(font);
}

void CMenuItem::ConnectAction() {
    Platform::SetOnClick(&fAction, [this] {
        // Qt has just turned the mark over.
        fAction.setChecked(!fAction.isChecked());
        Click();
    });
}

void CMenuItem::Click() {
    const QScopedValueRollback running(smClicks, smClicks + 1);
    // A copy, because the command may free this entry.
    if (const auto onClick = fOnClick)
        onClick();
}

void CMenuItem::Remove() {
    if (auto* form = qobject_cast<TBase_Form*>(std::exchange(fForm, nullptr)))
        form->RemoveMenuItem(&fAction);
    if (QWidget* menu = Platform::MenuOf(&fAction))
        menu->removeAction(&fAction);
}

} // namespace KW
