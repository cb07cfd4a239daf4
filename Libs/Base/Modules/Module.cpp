#include "Base/Modules/Module.h"

#include "BTL/Scopes.h"
#include "Base/Forms/Base_DbLST.h"
#include "Base/Modules/TableNumbers.h"
#include "Base/Tables/Base_DB.h"

namespace MP {

TBase_DB* AModule::GetDB(int) {
    return nullptr;
}

TBase_DbLST* AModule::GetLSTForm(int dialog) {
    const int classNo = VX::ClassOfModuleDialog(dialog);
    auto* dataModule = classNo == VX::kNoClass ? nullptr : TBase_DB::Of(classNo);
    return dataModule ? dataModule->GetLSTForm() : nullptr;
}

void AModule::ExecDialog(int dialog, TForm* owner) {
    const BTL::CHideForm hidden(owner);
    while (auto* list = GetLSTForm(dialog)) {
        dialog = -1;
        list->ShowModalEx(dialog);
    }
}

CModuleStub::CModuleStub(QString name, QString caption, TFactory factory)
    : fName(std::move(name)), fCaption(std::move(caption)), fFactory(std::move(factory)) {}

AModule* CModuleStub::getModule() {
    if (!fModule)
        fModule = fFactory();
    return fModule.get();
}

} // namespace MP
