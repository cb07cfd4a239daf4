#include "Platform/Menu.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTabBar>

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

/// True when the window never shows the two widgets at once, as they stand on different pages of one stack.
bool AreOnOtherPages(const QWidget* widget, const QWidget* other) {
    for (const QWidget* page = widget; page && !page->isWindow(); page = page->parentWidget()) {
        const auto* stack = qobject_cast<const QStackedWidget*>(page->parentWidget());
        if (!stack || !stack->isAncestorOf(other))
            continue;
        const QWidget* otherPage = other;
        while (otherPage->parentWidget() != stack)
            otherPage = otherPage->parentWidget();
        if (otherPage != page)
            return true;
    }
    return false;
}

/// The captions of a widget that may carry access keys.
QStringList CaptionsOf(const QWidget* widget) {
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        return {label->text()};
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        return {button->text()};
    if (const auto* box = qobject_cast<const QGroupBox*>(widget))
        return {box->title()};
    QStringList captions;
    if (const auto* tabs = qobject_cast<const QTabBar*>(widget)) {
        for (int index = 0; index < tabs->count(); ++index)
            if (tabs->isTabVisible(index))
                captions << tabs->tabText(index);
    } else if (const auto* menu = qobject_cast<const QMenuBar*>(widget)) {
        for (const QAction* item : menu->actions())
            if (item->isVisible())
                captions << item->text();
    }
    return captions;
}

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

QChar AccessKeyOf(const QString& caption) {
    for (qsizetype index = caption.indexOf('&'); index >= 0 && index + 1 < caption.size();
         index = caption.indexOf('&', index + 2)) {
        if (caption[index + 1] != '&')
            return caption[index + 1].toLower();
    }
    return {};
}

QString WithFreeAccessKey(const QString& text, const QSet<QChar>& taken) {
    QString caption;
    bool hasKey = false;
    for (const QChar character : text) {
        if (!hasKey && character.isLetterOrNumber() && !taken.contains(character.toLower())) {
            caption += '&';
            hasKey = true;
        }
        caption += character == '&' ? QString("&&") : QString(character);
    }
    return caption;
}

QSet<QChar> AccessKeysBeside(const QWidget* control) {
    QSet<QChar> keys;
    for (const QWidget* widget : control->window()->findChildren<QWidget*>()) {
        if (widget == control || AreOnOtherPages(widget, control))
            continue;
        for (const QString& caption : CaptionsOf(widget))
            if (const QChar key = AccessKeyOf(caption); !key.isNull())
                keys << key;
    }
    return keys;
}

} // namespace Platform
