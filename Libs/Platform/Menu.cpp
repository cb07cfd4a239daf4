#include "Platform/Menu.h"

#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>

namespace {

/// A key's name on a German keyboard and in Qt's portable texts.
struct CKeyName {
    QString German;
    QString Portable;
};

const CKeyName kKeyNames[] = {
    {"Strg", "Ctrl"},  {"Umsch", "Shift"},     {"Umschalt", "Shift"}, {"Einfg", "Ins"},       {"Entf", "Del"},
    {"Pos1", "Home"},  {"Ende", "End"},        {"BildAuf", "PgUp"},   {"BildAb", "PgDown"},   {"Eingabe", "Return"},
    {"Leer", "Space"}, {"Leertaste", "Space"}, {"Rück", "Backspace"}, {"Links", "Left"},      {"Rechts", "Right"},
    {"Auf", "Up"},     {"Ab", "Down"},         {"Nach-Oben", "Up"},   {"Nach-Unten", "Down"},
};

QString Translate(const QString& shortcut, QString CKeyName::*from, QString CKeyName::*to) {
    QStringList keys = shortcut.split('+');
    for (QString& key : keys) {
        key.remove(' ');
        const auto name = std::ranges::find_if(kKeyNames, [&](const CKeyName& candidate) {
            return key.compare(candidate.*from, Qt::CaseInsensitive) == 0;
        });
        if (name != std::end(kKeyNames))
            key = name->*to;
    }
    return keys.join('+');
}

} // namespace

namespace Platform {

QString NameOf(const QAction* item) {
    return item->objectName().isEmpty() && item->menu() ? item->menu()->objectName() : item->objectName();
}

QList<QAction*> SubItems(const QAction* item) {
    return item->menu() ? item->menu()->actions() : QList<QAction*>();
}

QMenu* SubMenu(QAction* item) {
    if (!item->menu()) {
        // The parent lets the form find the sub-items by name; an item does not own its menu by itself.
        auto* menu = new QMenu(MenuOf(item));
        QObject::connect(item, &QObject::destroyed, menu, &QObject::deleteLater);
        item->setMenu(menu);
    }
    return item->menu();
}

QAction* FindMenuItem(const QWidget* menu, const QString& name) {
    if (!menu || name.isEmpty())
        return nullptr;
    for (QAction* item : menu->actions()) {
        if (NameOf(item).compare(name, Qt::CaseInsensitive) == 0)
            return item;
        if (QAction* found = FindMenuItem(item->menu(), name))
            return found;
    }
    return nullptr;
}

QWidget* MenuOf(const QAction* item) {
    for (QObject* holder : item->associatedObjects())
        if (qobject_cast<QMenu*>(holder) || qobject_cast<QMenuBar*>(holder))
            return static_cast<QWidget*>(holder);
    return nullptr;
}

int MenuIndex(const QAction* item) {
    const QWidget* menu = MenuOf(item);
    return menu ? menu->actions().indexOf(item) : -1;
}

void SetMenuIndex(QAction* item, int index) {
    QWidget* menu = MenuOf(item);
    if (!menu)
        return;
    menu->removeAction(item);
    menu->insertAction(menu->actions().value(std::max(index, 0)), item);
}

QKeySequence TextToShortCut(const QString& text) {
    const QKeySequence shortcut(Translate(text, &CKeyName::German, &CKeyName::Portable), QKeySequence::PortableText);
    return shortcut.count() == 1 && shortcut[0].key() != Qt::Key_unknown ? shortcut : QKeySequence();
}

QString ShortCutToText(const QKeySequence& shortcut) {
    return Translate(shortcut.toString(QKeySequence::PortableText), &CKeyName::Portable, &CKeyName::German);
}

QString StripAccessKey(const QString& caption) {
    static const QRegularExpression marked("&(.)");
    return QString(caption).replace(marked, "\\1");
}

} // namespace Platform
