#pragma once

#include "Base/Modules/Module.h"

class TForm;

namespace I18N_Module {

/// The language modules of the administration tool: the translation module "I18N".
class CModules {
public:
    CModules();

    /// Null when the module is not there; then language switches are ignored and the hot key does nothing.
    MP::CModuleStub* getI18N() { return fI18N.get(); }

private:
    std::unique_ptr<MP::CModuleStub> fI18N;
};

/// Made on the first call.
CModules& GetI18NModules();
/// A later `GetI18NModules` makes a new registry.
void FreeI18NModules();

/// Hands the values of "-I18N" and "-LANG" to the translation module; 0 when there is none or it does not know them.
int ApplyLanguageSwitches(const QString& i18n, const QString& language);
/// The translation dialog of the module, for that form.
void ExecTranslationDialog(TForm* form);

} // namespace I18N_Module
