#pragma once

#include "AddIn/Interface/Function.h"
#include "AddIn/Interface/Numbers.h"

class QAction;
class QKeySequence;
class QObject;
class QString;

namespace Fn::CMenuItem {

inline constexpr KW::CLinkClass kClass{"CMenuItem"};

VX_HOST_FUNCTION(bool, InsertIn, KW::EDialog, KW::EMenuGroup);
VX_HOST_FUNCTION(void, Add, KW::ALink* child);
VX_HOST_FUNCTION(QAction*, GetMenuItem);
VX_HOST_FUNCTION(QObject*, GetOwner);
VX_HOST_FUNCTION(int, GetCommand);
VX_HOST_FUNCTION(void, SetCommand, int command);
VX_HOST_FUNCTION(void, SetCaption, const QString& caption);
VX_HOST_FUNCTION(bool, IsChecked);
VX_HOST_FUNCTION(void, SetChecked, bool checked);
VX_HOST_FUNCTION(void, SetDefault, bool isDefault);
VX_HOST_FUNCTION(void, SetVisible, bool visible);
VX_HOST_FUNCTION(void, SetEnabled, bool enabled);
VX_HOST_FUNCTION(void, SetShortCut, const QKeySequence& shortcut);

VX_ADDIN_FUNCTION(void, Click);

} // namespace Fn::CMenuItem
