#include "vx/Shell/Info/VX_Copyrights.h"

#include "Base/Options/ApplicationIni.h"
#include "ui_VX_Copyrights.h"

BTL::GAuto_FormCreator<TVX_Copyrights> gVX_Copyrights;

namespace {

constexpr std::pair<const char*, const char*> kLibraries[] = {
    {"Qt", "© The Qt Company Ltd. and other contributors (LGPL 3)"},
    {"Firebird", "© Firebird Project and contributors (IPL, IDPL)"},
    {"Breeze Icons", "© KDE contributors (LGPL 3)"},
    {"libsodium", "© Frank Denis (ISC)"},
    {"{fmt}", "© Victor Zverovich and contributors (MIT)"},
    {"Mustache", "© Kevin Wojniak (BSL 1.0)"},
    {"Zint", "© Robin Stuart and contributors (BSD)"},
    {"JsonCpp", "© Baptiste Lepilleur and the JsonCpp authors (MIT)"},
    {"libzip", "© Dieter Baron and Thomas Klausner (BSD)"},
    {"sd-bus", "© systemd contributors (LGPL 2.1)"},
};

} // namespace

TVX_Copyrights::TVX_Copyrights() {
    Ui::VX_Copyrights ui;
    SetupUi(ui);
    setWindowFlag(Qt::FramelessWindowHint);
    SetButtonResult(ui.fBtn_Ok, kMR_Cancel);
    SetDefaultButton(ui.fBtn_Ok);

    const auto& product = VXB::CApplicationIni::Get();
    QStringList blocks{
        QString("<br><b>%1 © %2</b>").arg(product.getAppName().toHtmlEscaped(), product.VendorEx.toHtmlEscaped())};
    for (const auto& [name, notice] : kLibraries)
        blocks << QString("<b>%1</b><br>%2").arg(name, notice);
    ui.fMemo->viewport()->setAutoFillBackground(false);
    ui.fMemo->setHtml("<center>" + blocks.join("<br>--<br>") + "<br>--</center>");
}
