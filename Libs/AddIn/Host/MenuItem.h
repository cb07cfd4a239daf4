#pragma once

#include "AddIn/Host/Link.h"
#include "AddIn/Interface/Numbers.h"

#include <QAction>
#include <QPointer>

#include <vector>

class TBase_DbLST;
class TBase_Form;

namespace KW {

/// An add-in's entry in a menu of the host. It leaves the menu when the link ends, and takes its sub-entries along;
/// their links stay valid.
class CMenuItem : public ALink {
public:
    CMenuItem(CAddIn* addIn, AW::AProxy* partner);
    /// For an add-in that has no proxies.
    CMenuItem(const QString& caption, std::function<void()> onClick);
    ~CMenuItem() override;

    static void RegisterExportFunktions(CFunctionExportMap& map);

    /// False when there is no such window, or it has no place for that group. A list that has not been made yet is not
    /// made for this: the entry waits for it, and goes into each list of that number that is made.
    bool InsertIn(EDialog dialog, EMenuGroup group);
    /// Puts the entries that wait for the list's number into it, when it is the host's list of that number.
    static void PlaceWaitingIn(TBase_DbLST* list);
    /// An entry with sub-entries counts as clicked when its menu opens.
    void Add(CMenuItem& child);
    QAction* GetMenuItem() { return &fAction; }
    /// Only this changes the mark; a click does not.
    void SetChecked(bool checked);
    void SetDefault(bool isDefault);

    int Command = 0;

private:
    /// A window of the host, and the place in its menu.
    struct CPlace {
        EDialog Dialog = kDLG_None;
        EMenuGroup Group = kMG_None;
    };

    void ConnectAction();
    void Click();
    void Remove();
    bool PlaceIn(TBase_Form* form);
    void Wait();

    /// The entries whose list has not been made, or has gone.
    static std::vector<CMenuItem*>& Waiting();

    /// How many clicks are being handled.
    static int smClicks;

    QAction fAction;
    std::function<void()> fOnClick;
    QPointer<QObject> fForm;
    /// Where the add-in has put the entry; a list's entry goes there again when the list is made anew.
    CPlace fPlace;
    QMetaObject::Connection fOnFormGone;
    QMetaObject::Connection fOnMenuOpens;
};

} // namespace KW
