#pragma once

#include "AddIn/Host/DataSet.h"
#include "AddIn/Interface/Functions/List.h"
#include "Base/Forms/Base_DbLST.h"
#include "Base/Tables/Base_DB.h"
#include "Platform/Events.h"

#include <QPointer>

class TBase_DB;

namespace KW {

/// A list window of the host for an add-in: the table's data module, its list, and the list's main dataset.
///
/// The link shows its list in place of what the user saw. When the list hides, the host returns to its start window,
/// or to the list that this one handed over to.
class CLST : public ALink {
public:
    CLST(CAddIn* addIn, AW::AProxy* partner) : CLST(addIn, partner, kTD_None) { CreatePartner(Fn::CLST::kClass); }
    /// A link of the host's own on a list that another list has handed over to.
    explicit CLST(TBase_DbLST* list);
    ~CLST() override;

    static void RegisterExportFunktions(CFunctionExportMap& map);

    /// A number without a data module leaves the link unbound.
    void SetTableDialog(ETableDialog table);
    bool Exists() const { return fDataModule; }
    TBase_DB* DataModule() const { return fDataModule; }
    /// Null while unbound.
    TBase_DbLST* List() const { return fList; }
    CKWDataSet& Fields() { return fDataSet; }

    bool IsVisible() const;
    bool IsActive() const;
    int GetState() const;
    /// Shows the list unless it is visible.
    void ShowLST(bool modal);
    void Show();

    // Both raise while the link is unbound.
    TBase_DB& Bound() const;
    TBase_DbLST& BoundList() const;

protected:
    CLST(CAddIn* addIn, AW::AProxy* partner, ETableDialog table);

private:
    void InstallHideHandler();
    void RestoreHideHandler();
    void DoHide(QObject* sender);
    void Complete(bool showStart);

    /// While false, a completing link does not bring the start window back.
    static bool smOpenStartDialog;

    ETableDialog fTable = kTD_None;
    QPointer<TBase_DB> fDataModule;
    QPointer<TBase_DbLST> fList;
    CKWDataSet fDataSet{nullptr};
    /// The list's own hide handler while the link's is installed.
    TNotifyEvent fSavedOnHide;
    bool fHandlerInstalled = false;
    std::unique_ptr<CLST> fFollowUp;
    bool fShown = false;
};

/// A list of records that belong to customers.
class ALST_Base : public CLST {
public:
    ALST_Base(CAddIn* addIn, AW::AProxy* partner) : CLST(addIn, partner, kTD_None) {
        CreatePartner(Fn::ALST_Base::kClass);
    }

    static void RegisterExportFunktions(CFunctionExportMap& map);

protected:
    using CLST::CLST;
};

/// A customer's list of a fixed table, which is bound from the start.
template <ETableDialog Table, const CLinkClass& Class>
class GLST_Of : public ALST_Base {
public:
    GLST_Of(CAddIn* addIn, AW::AProxy* partner) : ALST_Base(addIn, partner, Table) { CreatePartner(Class); }
};

using CLST_Inventory = GLST_Of<kTD_Device, Fn::CLST_Inventory::kClass>;
using CLST_Machine = GLST_Of<kTD_Machine, Fn::CLST_Machine::kClass>;
using CLST_EI_Facility = GLST_Of<kTD_Facility, Fn::CLST_EI_Facility::kClass>;
using CLST_VDE_0100 = GLST_Of<kTD_VDE0100Report, Fn::CLST_VDE_0100::kClass>;

/// The customer list, with a few functions of its own.
class CLST_Customer : public ALink {
public:
    CLST_Customer(CAddIn* addIn, AW::AProxy* partner) : ALink(addIn, partner) {
        CreatePartner(Fn::CLST_Customer::kClass);
    }
};

/// Enters the functions of the customers' lists, of the devices, machines and installations.
void RegisterListExportFunktions(CFunctionExportMap& map);

} // namespace KW
