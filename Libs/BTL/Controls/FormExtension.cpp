#include "BTL/Controls/FormExtension.h"

#include "BTL/Controls/FormIni.h"
#include "Platform/Form.h"

namespace BTL {

void CFormExtension::LoadPlacement(bool grids) {
    CFormIni(fForm, grids).Load();
}

void CFormExtension::SavePlacement(bool grids) {
    CFormIni(fForm, grids).Save();
}

void CFormExtension::LoadGridsOnly() {
    CFormIni(fForm, true).LoadGrids();
}

void CFormExtension::ReactivateControl() {
    const QPointer<QWidget> control = fForm.focusWidget();
    if (!control || !fForm.isVisible() || !fForm.isEnabled())
        return;
    control->clearFocus();
    if (control)
        control->setFocus();
}

} // namespace BTL
