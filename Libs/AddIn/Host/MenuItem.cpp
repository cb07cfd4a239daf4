#include "AddIn/Host/MenuItem.h"

#include "AddIn/Host/AddIn.h"
#include "AddIn/Host/Service.h"
#include "AddIn/Interface/Functions/MenuItem.h"
#include "Base/Forms/Base_DbLST.h"
#include "Platform/Events.h"
#include "Platform/Menu.h"

#include <QMenu>
#include <QScopedValueRollback>

#include <map>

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

namespace {

/// The host's lists, by number, once they have been made.
std::map<EDialog, QPointer<TBase_DbLST>>& MadeLists() {
    static std::map<EDialog, QPointer<TBase_DbLST>> lists;
    return lists;
}

} // namespace

std::vector<CMenuItem*>& CMenuItem::Waiting() {
    static std::vector<CMenuItem*> items;
    return items;
}

bool CMenuItem::InsertIn(EDialog dialog, EMenuGroup group) {
    Remove();
    AService* service = AService::GetService();
    if (!service->IsListDLG(dialog)) {
        fPlace = {.Dialog = dialog, .Group = group};
        return PlaceIn(service->GetDLG(dialog));
    }
    if (!TBase_DbLST::TakesMenuGroup(group))
        return false;
    fPlace = {.Dialog = dialog, .Group = group};
    if (TBase_DbLST* list = MadeLists()[dialog])
        return PlaceIn(list);
    Wait();
    return true;
}

void CMenuItem::PlaceWaitingIn(TBase_DbLST* list) {
    const EDialog dialog = list->DialogNo();
    AService* service = AService::GetService();
    if (!service->IsListDLG(dialog) || service->GetDLG(dialog) != list)
        return;
    MadeLists()[dialog] = list;
    for (CMenuItem* item : std::vector(Waiting())) {
        if (item->fPlace.Dialog == dialog)
            item->PlaceIn(list);
    }
}

bool CMenuItem::PlaceIn(TBase_Form* form) {
    if (!form || !form->InsertMenuItemW(&fAction, fPlace.Group))
        return false;
    std::erase(Waiting(), this);
    fForm = form;
    if (qobject_cast<TBase_DbLST*>(form))
        fOnFormGone = QObject::connect(form, &QObject::destroyed, &fAction, [this] { Wait(); });
    return true;
}

void CMenuItem::Wait() {
    fForm = nullptr;
    QObject::disconnect(std::exchange(fOnFormGone, {}));
    if (std::find(Waiting().begin(), Waiting().end(), this) == Waiting().end())
        Waiting().push_back(this);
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
    std::erase(Waiting(), this);
    fPlace = {};
    QObject::disconnect(std::exchange(fOnFormGone, {}));
    if (auto* form = qobject_cast<TBase_Form*>(std::exchange(fForm, nullptr)))
        form->RemoveMenuItem(&fAction);
    if (QWidget* menu = Platform::MenuOf(&fAction))
        menu->removeAction(&fAction);
}

} // namespace KW
