#pragma once

#include "AddIn/Host/Link.h"
#include "AddIn/Interface/Numbers.h"

#include <QAction>
#include <QPointer>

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

    /// False when there is no such window, or it has no place for that group.
    bool InsertIn(EDialog dialog, EMenuGroup group);
    /// An entry with sub-entries counts as clicked when its menu opens.
    void Add(CMenuItem& child);
    QAction* GetMenuItem() { return &fAction; }
    /// Only this changes the mark; a click does not.
    void SetChecked(bool checked);
    void SetDefault(bool isDefault);

    int Command = 0;

private:
    void ConnectAction();
    void Click();
    void Remove();

    /// How many clicks are being handled.
    static int smClicks;

    QAction fAction;
    std::function<void()> fOnClick;
    QPointer<QObject> fForm;
    QMetaObject::Connection fOnMenuOpens;
};

} // namespace KW
