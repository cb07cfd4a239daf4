#include "BTL/ControlUtilities.h"

#include "BTL/Assert.h"
#include "Platform/Form.h"

#include <QComboBox>

namespace BTL {

void ExecHelp(const QWidget* control) {
    UTL::Require(control != nullptr);
    const auto* form = qobject_cast<const TForm*>(control->window());
    Platform::ShowHelp(form ? form->HelpContext : 0);
}

void SetComboBoxItemIndex(QComboBox* comboBox, int index, int fallbackIndex) {
    comboBox->setCurrentIndex(index >= 0 && index < comboBox->count() ? index : fallbackIndex);
}

void SetComboBoxItemIndex(QComboBox* comboBox, const QString& text, int fallbackIndex) {
    SetComboBoxItemIndex(comboBox, comboBox->findText(text, Qt::MatchFixedString), fallbackIndex);
}

} // namespace BTL
