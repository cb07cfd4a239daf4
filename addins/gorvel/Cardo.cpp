#include "addins/gorvel/Cardo.h"

#include "AddIn/Framework/AddIn.h"
#include "BTL/Folders.h"
#include "Platform/MessageBox.h"

#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <memory>

namespace Gorvel {
namespace {

const QString kFileName = "AddIn_Gorvel.ini";
const QString kOptions = "Options";
const QString kTrue = "true";
const QString kFalse = "false";

std::unique_ptr<CCardo> gOptions;
std::unique_ptr<CSortCardo> gSortings;
bool gHoldFilter = false;
/// The missing translation file is reported once a run.
bool gReportedMissingTexts = false;

/// The bare file name of both objects resolves in the user's ini folder.
QString FileInIniFolder() {
    WIN::CCardoW::SetDefaultPath(BTL::GetUserIniPath());
    return kFileName;
}

/// The rectangle of all screens together.
QRect Desktop() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->virtualGeometry() : QRect(0, 0, 1920, 1080);
}

bool IsSizeable(const QWidget& form) {
    return form.minimumSize() != form.maximumSize();
}

} // namespace

Ci18n::Ci18n() : Gi18nCardo("AddIn_Gorvel") {
    const QString folder = AW::AAddIn::GetAddInPath() + "Data/IDS/";
    const QString fileName = getFileName();
    if (QFile::exists(folder + fileName)) {
        Init("AddIn_Gorvel", fileName, folder);
    } else if (!std::exchange(gReportedMissingTexts, true)) {
        Platform::MessageBox("Gorvel - AddIn could not find the language file.\nIt will not run properly before the "
                             "right language file\nis present in the same directory as the addIn file.",
                             {}, kMB_Ok | kMB_IconError);
    }
}

QString Text(EIDS id) {
    const QString text = Ci18n().GetText(id);
    return text.isEmpty() ? "Missing String" : text;
}

CCardo::CCardo() : CCardoW(kOptions, FileInIniFolder()) {}

bool CCardo::Flag(const QString& key, bool defaultValue) const {
    return GetBool(key, kTrue, kFalse, defaultValue);
}

void CCardo::SetFlag(const QString& key, bool value) {
    WriteBool(key, value, kTrue, kFalse);
}

QString CCardo::ReadText(const QString& key, const QString& defaultValue) const {
    QString value;
    GetString(key, value, defaultValue);
    return value;
}

void CCardo::LoadFormPlacement(QWidget& form, bool placed) {
    SetSection(form.objectName());
    QRect bounds = form.geometry();
    if (placed) {
        bounds.moveTop(GetInt("Top", bounds.top()));
        bounds.moveLeft(GetInt("Left", bounds.left()));
        if (bounds.topLeft().isNull())
            bounds.moveCenter(Desktop().center());
    }
    if (IsSizeable(form)) {
        bounds.setHeight(std::clamp(GetInt("Height", bounds.height()), form.minimumHeight(), form.maximumHeight()));
        bounds.setWidth(std::clamp(GetInt("Width", bounds.width()), form.minimumWidth(), form.maximumWidth()));
    }
    // On the desktop; a form that is too high for it gets its height, one that is too wide keeps its width.
    const QRect desktop = Desktop();
    if (bounds.top() < desktop.top())
        bounds.moveTop(desktop.top());
    if (bounds.bottom() > desktop.bottom()) {
        if (bounds.height() > desktop.height())
            bounds.setHeight(desktop.height());
        bounds.moveBottom(desktop.bottom());
    }
    if (bounds.left() < desktop.left())
        bounds.moveLeft(desktop.left());
    if (bounds.right() > desktop.right())
        bounds.moveRight(desktop.right());
    form.resize(bounds.size());
    if (placed)
        form.move(bounds.topLeft());
    SetSection(kOptions);
}

void CCardo::SaveFormPlacement(const QWidget& form, bool placed) {
    SetSection(form.objectName());
    if (placed) {
        WriteInt("Top", form.y());
        WriteInt("Left", form.x());
    }
    if (IsSizeable(form)) {
        WriteInt("Height", form.height());
        WriteInt("Width", form.width());
    }
    SetSection(kOptions);
}

CSortCardo::CSortCardo() : CCardoW("Sorting", FileInIniFolder()) {}

QString CSortCardo::ReadSorting(KW::ETableDialog table) const {
    QString sorting;
    GetString(QString::number(table), sorting);
    return sorting;
}

void CSortCardo::WriteSorting(KW::ETableDialog table, const QString& sorting) {
    WriteString(QString::number(table), sorting);
}

CCardo& Options() {
    if (!gOptions)
        gOptions = std::make_unique<CCardo>();
    return *gOptions;
}

CSortCardo& Sortings() {
    if (!gSortings)
        gSortings = std::make_unique<CSortCardo>();
    return *gSortings;
}

void ReleaseSettings() {
    gOptions.reset();
    gSortings.reset();
}

bool& HoldFilter() {
    return gHoldFilter;
}

} // namespace Gorvel
