#include "tools/zelmor/I18N_Module.h"

#include "BTL/Scopes.h"
#include "Platform/Exception.h"
#include "RO/Database.h"
#include "VXRO/Classes.h"
#include "tools/zelmor/DataSet_LST.h"
#include "tools/zelmor/Databases.h"

namespace I18N_Module {
namespace {

/// What can be translated are the texts of the reports, which the dictionary of the application database holds.
class CTranslationModule : public MP::AModule {
    void ExecDialog(int /*dialog*/, TForm* owner) override {
        auto* data = gVX_ZLM_DB.Peek();
        if (!IsConnected(data))
            throw Exception("Die Übersetzungen stehen in der Datenbank. Bitte melden Sie sich zuerst mit "
                            "„Login Datenbank“ an.");
        const BTL::CHideForm hidden(owner);
        gTZLM_DataSet_LST->ShowTable(*data->getRoDB(), VXRO::kDictionary, false);
    }
};

std::unique_ptr<CModules> gModules;

} // namespace

CModules::CModules()
    : fI18N(std::make_unique<MP::CModuleStub>("I18N", "Übersetzung",
                                              [] { return std::make_unique<CTranslationModule>(); })) {}

CModules& GetI18NModules() {
    if (!gModules)
        gModules = std::make_unique<CModules>();
    return *gModules;
}

void FreeI18NModules() {
    gModules.reset();
}

int ApplyLanguageSwitches(const QString& i18n, const QString& language) {
    MP::CModuleStub* stub = GetI18NModules().getI18N();
    return stub ? stub->getModule()->ExecCommand(i18n, language) : 0;
}

void ExecTranslationDialog(TForm* form) {
    if (MP::CModuleStub* stub = GetI18NModules().getI18N())
        stub->ExecDialog(0, form);
}

} // namespace I18N_Module
