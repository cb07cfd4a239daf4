#include "AddIn/Host/Link.h"

#include "AddIn/Host/AddIn.h"
#include "AddIn/Host/Service.h"
#include "BTL/Assert.h"
#include "Platform/Exception.h"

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

TBase_DB* ALink::FindDB(ETableDialog table) const {
    TBase_DB* found = table == kTD_None ? nullptr : GetDB(table);
    if (found || table == kTD_None)
        return found;
    const int dataNumber = InstallationsDataNumber(table);
    StoreError(fAddIn,
               Exception(dataNumber < 0 ? QString("Zur Tabellennummer %1 gibt es keine Tabelle.").arg(table)
                                        : QString("Die Tabelle %1 (Datennummer %2) führt das Installationsmodul nicht.")
                                              .arg(table)
                                              .arg(dataNumber)),
               false);
    return nullptr;
}

TBase_DB* ALink::FindDialogDB(EDB_Dialog dialog) const {
    if (dialog == 0)
        return nullptr;
    const ETableDialog table = DB_DialogToTableDialog(dialog);
    if (table == kTD_None) {
        StoreError(fAddIn, Exception(QString("Zur Dialognummer %1 gibt es keinen Dialog.").arg(dialog)), false);
        return nullptr;
    }
    return FindDB(table);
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
