#include "vx/Startup/Splash.h"

#include "BTL/FormCreator.h"
#include "Base/Services/Service.h"
#include "Base/Texts.h"
#include "Platform/Events.h"
#include "Platform/Form.h"

#include <QSystemTrayIcon>

namespace {

/// The icon in the notification area, with its menu.
class TVX_TrayIcon : public TDataModule {
public:
    TVX_TrayIcon() {
        AddItem("fMenuAddins", VX::kIDS_TrayAddIns, [] { VX::AService::GetService()->ExecuteAddInsDLG(); });
        AddItem("fMenuSupport", VX::kIDS_TraySupport, [] {
            VX::AService::GetService()->ExecuteSupportDLG();
        })->setVisible(false);
        AddItem("fMenuAbout", VX::kIDS_TrayAbout, OpenSplash);
        fPopupMenu.addSeparator();
        AddItem("fMenuTerminate", VX::kIDS_TrayTerminate, [] { TApplication::Get()->Terminate(); })->setVisible(false);

        const QIcon icon = QApplication::windowIcon();
        fTrayIcon.setIcon(icon.isNull() ? Platform::Icon("preferences-system") : icon);
        fTrayIcon.setToolTip(TApplication::Get()->Title);
        fTrayIcon.setContextMenu(&fPopupMenu);
        Platform::Connect(&fTrayIcon, &QSystemTrayIcon::activated, this, [](QSystemTrayIcon::ActivationReason reason) {
            TForm* form = Platform::ActiveForm();
            if (reason == QSystemTrayIcon::DoubleClick && form && form->isMinimized())
                form->setWindowState(form->windowState() & ~Qt::WindowMinimized);
        });
    }

    void Show() { fTrayIcon.show(); }

private:
    QAction* AddItem(const char* name, VX::EIDS caption, void (*handler)()) {
        QAction* item = fPopupMenu.addAction(VX::Ci18n::GetString(caption));
        item->setObjectName(name);
        Platform::SetOnClick(item, handler);
        return item;
    }

    QMenu fPopupMenu;
    QSystemTrayIcon fTrayIcon;
};

BTL::GAuto_FormCreator<TVX_TrayIcon> gVX_TrayIcon;

} // namespace

void ShowTrayIcon() {
    gVX_TrayIcon->Show();
}
