#pragma once

#include <QString>

class QComboBox;
class QWidget;

namespace BTL {

/// Opens the help topic of the control's form, or the contents when that has none.
void ExecHelp(const QWidget* control);

// Select the item of that index or text; where there is none, the item `fallbackIndex`.
void SetComboBoxItemIndex(QComboBox* comboBox, int index, int fallbackIndex);
void SetComboBoxItemIndex(QComboBox* comboBox, const QString& text, int fallbackIndex);

} // namespace BTL
