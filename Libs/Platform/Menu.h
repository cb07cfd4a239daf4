#pragma once

#include <QKeySequence>
#include <QList>
#include <QSet>

class QAction;
class QMenu;
class QWidget;

/// Menu items are `QAction`s; an item with sub-items is the action of a `QMenu`. These functions treat both alike.
namespace Platform {

/// The component name of an item, or of its sub-menu.
QString NameOf(const QAction* item);
QList<QAction*> SubItems(const QAction* item);
/// The item's sub-menu; a plain item gets one.
QMenu* SubMenu(QAction* item);
/// The item of that name at any depth below a menu or menu bar, or null.
QAction* FindMenuItem(const QWidget* menu, const QString& name);

/// The menu or menu bar that holds the item, or null.
QWidget* MenuOf(const QAction* item);
/// The item's position in its menu, or -1.
int MenuIndex(const QAction* item);
void SetMenuIndex(QAction* item, int index);

/// Reads a German or English text such as "Strg+Umsch+F10"; the empty sequence when it is none.
QKeySequence TextToShortCut(const QString& text);
QString ShortCutToText(const QKeySequence& shortcut);
/// A caption without the "&" of its access key.
QString StripAccessKey(const QString& caption);
/// The access key of a caption, in lower case; null when it has none.
QChar AccessKeyOf(const QString& caption);
/// The text as a caption whose access key is its first letter or digit that is not taken, or that has none when all
/// are. Every "&" of the text is shown as it stands.
QString WithFreeAccessKey(const QString& text, const QSet<QChar>& taken);
/// The access keys that the window of the control offers while the control is shown: those of its labels, buttons,
/// group boxes, tabs and menu bar, except the control's own and those on pages other than the control's.
QSet<QChar> AccessKeysBeside(const QWidget* control);

} // namespace Platform
