#include "BTL/Controls/FormIni.h"

#include "BTL/Convert.h"
#include "BTL/Folders.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>
#include <QTableView>
#include <QTreeView>

namespace BTL {
namespace {

constexpr char kFormSection[] = "Form";
constexpr char kColWidths[] = "ColWidths";

enum EWindowState { kWS_Normal, kWS_Minimized, kWS_Maximized };

EWindowState StateOf(const QWidget& form) {
    if (form.isMinimized())
        return kWS_Minimized;
    return form.isMaximized() ? kWS_Maximized : kWS_Normal;
}

/// The form's controls, without those of other windows that it owns.
QList<QWidget*> ControlsOf(QWidget& form) {
    QList<QWidget*> controls = form.findChildren<QWidget*>();
    controls.removeIf([&](const QWidget* control) { return control->window() != &form; });
    return controls;
}

/// The columns of a named grid; null for any other control.
QHeaderView* ColumnsOf(QWidget& control) {
    if (control.objectName().isEmpty() || control.objectName().startsWith(u"qt_"))
        return nullptr;
    if (auto* table = qobject_cast<QTableView*>(&control))
        return table->horizontalHeader();
    auto* tree = qobject_cast<QTreeView*>(&control);
    return tree ? tree->header() : nullptr;
}

} // namespace

CFormIni::CFormIni(QWidget& form, bool grids, const QString& prefix, const QString& name) : fForm(form), fGrids(grids) {
    const QString base = name.isEmpty() ? form.objectName() : name;
    Init(kFormSection, (prefix.isEmpty() ? base : prefix + '_' + base) + ".ini", GetUserFormIniPath());
}

void CFormIni::Load() {
    if (!QFileInfo::exists(GetFile()) || fForm.minimumSize() == fForm.maximumSize())
        return;
    LoadBounds();
    EnsureFormOnDesktop();
    for (QWidget* control : ControlsOf(fForm))
        LoadControl(*control);
}

void CFormIni::LoadBounds() {
    SetSection(kFormSection);
    // A form never comes back minimised: nobody would see that it has opened.
    const bool maximized = GetInt("WindowState", StateOf(fForm)) == kWS_Maximized;
    fForm.setWindowState(fForm.windowState().setFlag(Qt::WindowMaximized, maximized));
    if (maximized)
        return;
    fForm.resize(GetInt("Width", fForm.width()), GetInt("Height", fForm.height()));
    fForm.move(GetInt("Left", fForm.x()), GetInt("Top", fForm.y()));
}

void CFormIni::EnsureFormOnDesktop() {
    const QRect bounds(fForm.pos(), fForm.size());
    for (const QScreen* screen : QGuiApplication::screens())
        if (screen->geometry().intersects(bounds))
            return;
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    fForm.resize(bounds.size().boundedTo(area.size()));
    fForm.move(std::max(area.left(), std::min(bounds.left(), area.left() + area.width() - fForm.width())),
               std::max(area.top(), std::min(bounds.top(), area.top() + area.height() - fForm.height())));
}

void CFormIni::Save() {
    SetSection(kFormSection);
    const std::pair<const char*, int> entries[] = {
        {"Version", 0},     {"WindowState", StateOf(fForm)}, {"Left", fForm.x()},
        {"Top", fForm.y()}, {"Height", fForm.height()},      {"Width", fForm.width()},
    };
    for (const auto& [key, value] : entries)
        Store(key, QString::number(value));
    for (QWidget* control : ControlsOf(fForm))
        SaveControl(*control);
}

// Every write replaces the file, and most forms close as they were opened.
void CFormIni::Store(const QString& key, const QString& value) {
    if (QString stored; !GetString(key, stored) || stored != value)
        WriteString(key, value);
}

void CFormIni::LoadGrids() {
    fGrids = true;
    for (QWidget* control : ControlsOf(fForm))
        CFormIni::LoadControl(*control);
}

void CFormIni::LoadControl(QWidget& control) {
    QHeaderView* columns = ColumnsOf(control);
    if (!fGrids || !columns)
        return;
    SetSection(control.objectName());
    const QStringList widths = ReadBracketed(kColWidths).split(u',');
    if (widths.size() != columns->count())
        return;
    // A hidden column is stored with the width 0, which says nothing about the width it has when shown.
    for (int column = 0; column < columns->count(); ++column)
        if (const int width = StrToIntDef(widths[column], 0); width > 0)
            columns->resizeSection(column, width);
}

void CFormIni::SaveControl(QWidget& control) {
    const QHeaderView* columns = ColumnsOf(control);
    if (!fGrids || !columns)
        return;
    QStringList widths;
    for (int column = 0; column < columns->count(); ++column)
        widths += QString::number(columns->sectionSize(column));
    SetSection(control.objectName());
    Store(kColWidths, widths.isEmpty() ? QString() : '[' + widths.join(u',') + ']');
}

} // namespace BTL
