#pragma once

#include "AddIn/Interface/Function.h"
#include "AddIn/Interface/Numbers.h"

#include <QString>

class QMenuBar;
class QWidget;
class TBase_Form;
class TDataSet;

/// A window of the host. Without one it answers false, 0 or null.
namespace Fn::ABaseForm {

inline constexpr KW::CLinkClass kClass{"ABaseForm"};

VX_HOST_FUNCTION(bool, Exists);
/// Gives the form a native window when it has none yet.
VX_HOST_FUNCTION(quintptr, GetWindowHandle);
VX_HOST_FUNCTION(TBase_Form*, GetForm_);
VX_HOST_FUNCTION(QMenuBar*, GetMainMenu);
VX_HOST_FUNCTION(bool, IsVisible);
/// Only a visible form is active.
VX_HOST_FUNCTION(bool, IsActive);
/// Without `confirm` the form is cancelled and the answer is false; with it the form is confirmed when it agrees to
/// close, and the answer is whether it agreed.
VX_HOST_FUNCTION(bool, Close, bool confirm);
/// A new, empty page of the form's page control (-1 is last); null when there is none.
VX_HOST_FUNCTION(QWidget*, AddTabSheet, const QString& caption, int position);
VX_HOST_FUNCTION(bool, DeleteTabSheet, QWidget* page);
VX_HOST_FUNCTION(bool, SetTabSheetVisibility, QWidget* page, bool visible);

} // namespace Fn::ABaseForm

/// The record dialog of one kind of record, with its datasets; the "ABaseForm" functions reach its window.
namespace Fn::CDLG {

inline constexpr KW::CLinkClass kClass{"CDLG"};

/// An unknown number unbinds the link.
VX_HOST_FUNCTION(void, SetDialogNo, KW::EDB_Dialog dialog);
VX_HOST_FUNCTION(bool, Exists);
/// True when the dialog's record may be changed, in spite of its name.
VX_HOST_FUNCTION(bool, IsReadOnly);
VX_HOST_FUNCTION(TDataSet*, getMasterDataSet);
VX_HOST_FUNCTION(int, getDataSetCount);
/// The datasets of the dialog's data module, from 0; an index outside them raises an internal error.
VX_HOST_FUNCTION(TDataSet*, getDataSet, int index);

} // namespace Fn::CDLG
