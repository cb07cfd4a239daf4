#include "AddIn/Host/Link.h"

#include "AddIn/Host/AddIn.h"
#include "AddIn/Host/Service.h"
#include "BTL/Assert.h"

namespace KW {

TBase_DB* GetDB(ETableDialog table) {
    return AService::GetService()->GetDB(table);
}

TBase_DB* GetDialogDB(EDB_Dialog dialog) {
    const ETableDialog table = DB_DialogToTableDialog(dialog);
    return table == kTD_None ? nullptr : GetDB(table);
}

ALink::ALink(CAddIn* addIn, AW::AProxy* partner) : fAddIn(addIn), fPartner(partner) {
    if (fAddIn)
        fAddIn->Adopt(this);
}

ALink::~ALink() {
    if (!fAddIn)
        return;
    fAddIn->Forget(this);
    if (fPartner)
        fAddIn->DeletePartner(std::exchange(fPartner, nullptr));
}

void ALink::ClearError() const {
    if (fAddIn)
        fAddIn->ClearError();
}

void ALink::CreatePartner(const CLinkClass& linkClass) {
    if (!fAddIn || fPartner)
        return;
    const AW::TProxyFactory factory = fAddIn->FindProxyFactory(linkClass);
    if (factory)
        fPartner = factory(this);
    UTL::Assert(fPartner != nullptr, "The add-in has no proxy for this link");
}

TAnyFunction ALink::FindInAddIn(const char* className, const char* functionName) const {
    return fAddIn ? fAddIn->GetAW_FPtr(className, functionName) : nullptr;
}

void StoreError(CAddIn* addIn, const std::exception& error, bool isDatabaseWork) {
    if (!addIn)
        return;
    if (isDatabaseWork)
        addIn->SetDbError(error);
    else
        addIn->SetError(error);
}

void AddDelLink(CFunctionExportMap& map, const CLinkClass& linkClass) {
    map.Add(linkClass.DelLink, [](ALink* link) {
        if (link)
            link->SetAW_Object(nullptr);
        delete link;
    });
}

} // namespace KW
