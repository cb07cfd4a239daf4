#include "AddIn/Framework/MenuItem.h"

namespace AW {

namespace F = Fn::CMenuItem;

CMenuItem::CMenuItem(KW::ALink* link) : AProxy(F::kClass, link) {}

CMenuItem::CMenuItem(ACommandReceiver* receiver, int command, const QString& caption, KW::EDialog dialog,
                     KW::EMenuGroup group)
    : AProxy(F::kClass, nullptr), fReceiver(receiver) {
    SetCommand(command);
    SetCaption(caption);
    if (dialog != KW::kDLG_None && group != KW::kMG_None)
        InsertIn(dialog, group);
}

void CMenuItem::RegisterExportFunktions(KW::CFunctionExportMap& map) {
    AddProxyPair<CMenuItem>(map, F::kClass);
    map.Add(F::Click, KW::Unguarded<&CMenuItem::Click>);
}

CMenuItem* CMenuItem::Create(ACommandReceiver* receiver, int command, const QString& caption, KW::EDialog dialog,
                             KW::EMenuGroup group) {
    return new CMenuItem(receiver, command, caption, dialog, group);
}

CMenuItem* CMenuItem::AddNew(ACommandReceiver* receiver, int command, const QString& caption) {
    auto* child = new CMenuItem(receiver, command, caption);
    Add(child);
    return child;
}

CMenuItem* CMenuItem::AddSeparator() {
    return AddNew(nullptr, 0, "-");
}

void CMenuItem::FreeIfUnowned(CMenuItem* item) {
    // Tidying up, often on the way out of a failure: it must not fail its caller. An item that stays ends with the
    // add-in.
    try {
        if (item && !item->GetOwner())
            delete item;
    } catch (const std::exception&) {
    }
}

void CMenuItem::Click() {
    if (fReceiver)
        fReceiver->OnMenuItemClick(this, GetCommand());
}

void CMenuItem::Add(CMenuItem* child) {
    Call<F::Add>(child ? child->Link() : nullptr);
}

bool CMenuItem::InsertIn(KW::EDialog dialog, KW::EMenuGroup group) {
    return Call<F::InsertIn>(dialog, group);
}

QAction* CMenuItem::GetMenuItem() const {
    return Call<F::GetMenuItem>();
}

QObject* CMenuItem::GetOwner() const {
    return Call<F::GetOwner>();
}

int CMenuItem::GetCommand() const {
    return Call<F::GetCommand>();
}

void CMenuItem::SetCommand(int command) {
    Call<F::SetCommand>(command);
}

void CMenuItem::SetCaption(const QString& caption) {
    Call<F::SetCaption>(caption);
}

bool CMenuItem::IsChecked() const {
    return Call<F::IsChecked>();
}

void CMenuItem::SetChecked(bool checked) {
    Call<F::SetChecked>(checked);
}

void CMenuItem::SetDefault(bool isDefault) {
    Call<F::SetDefault>(isDefault);
}

void CMenuItem::SetVisible(bool visible) {
    Call<F::SetVisible>(visible);
}

void CMenuItem::SetEnabled(bool enabled) {
    Call<F::SetEnabled>(enabled);
}

void CMenuItem::SetShortCut(const QKeySequence& shortcut) {
    Call<F::SetShortCut>(shortcut);
}

} // namespace AW
