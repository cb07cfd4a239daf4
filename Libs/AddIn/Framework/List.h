#pragma once

#include "AddIn/Framework/Proxy.h"
#include "AddIn/Interface/Functions/List.h"

namespace AW {

/// A list window of the host. Made with a table's number, it has a link of its own for as long as it lives.
class CLST : public AProxy {
public:
    explicit CLST(KW::ALink* link = nullptr) : CLST(Fn::CLST::kClass, link) {}
    explicit CLST(KW::ETableDialog table);

    static void RegisterExportFunktions(KW::CFunctionExportMap& map);

    /// False when the host has no such list.
    bool Exists() const { return Call<Fn::CLST::Exists>(); }
    TBase_DbLST* GetForm_() const { return Call<Fn::CLST::GetForm_>(); }
    QMenuBar* GetMainMenu() const { return Call<Fn::CLST::GetMainMenu>(); }
    int GetOpenMode() const { return Call<Fn::CLST::GetOpenMode>(); }
    int GetClassNo() const { return Call<Fn::CLST::GetClassNo>(); }
    TDataSet* GetDataSet() const { return Call<Fn::CLST::GetDataSet>(); }
    QString GetSQLView() const { return Call<Fn::CLST::GetSQLView>(); }
    QString GetSQLFilter() const { return Call<Fn::CLST::GetSQLFilter>(); }
    /// Empty while the list is not sorted.
    QString GetSQLSorting() const { return Call<Fn::CLST::GetSQLSorting>(); }
    /// Raises `CException` when the host refuses.
    void SetSQLSorting(const QString& sorting) const;
    int RecordCount() const { return Call<Fn::CLST::RecordCount>(); }
    std::int64_t GetCurrID() const { return Call<Fn::CLST::GetCurrID>(); }
    /// False when the list has no such row.
    bool Locate(std::int64_t id) const { return Call<Fn::CLST::Locate>(id); }
    /// The key of the row found, or 0.
    std::int64_t LocateNo(const QString& no) const { return Call<Fn::CLST::LocateNo>(no); }
    void Refresh() const { Call<Fn::CLST::Refresh>(); }
    std::int64_t GetIDValueOf(const QString& field) const { return Call<Fn::CLST::GetIDValueOf>(field); }
    QString GetStringValueOf(const QString& field) const { return Call<Fn::CLST::GetStringValueOf>(field); }
    /// The new key, or 0.
    std::int64_t ExecuteInsertDLG2(const QString& text) const { return Call<Fn::CLST::ExecuteInsertDLG2>(text); }
    bool ExecuteEditDLG2(const QString& text) const { return Call<Fn::CLST::ExecuteEditDLG2>(text); }
    /// The chosen key, or 0.
    std::int64_t ExecuteSelectLST() const { return Call<Fn::CLST::ExecuteSelectLST>(); }
    bool ShowModal() const { return Call<Fn::CLST::ShowModal>(); }
    bool Close() const { return Call<Fn::CLST::Close>(); }

protected:
    CLST(const KW::CLinkClass& linkClass, KW::ALink* link) : AProxy(linkClass, link) {}
};

/// A list of records that belong to customers.
class ALST_Base : public CLST {
public:
    explicit ALST_Base(KW::ALink* link = nullptr) : CLST(Fn::ALST_Base::kClass, link) {}

    std::int64_t GetCurrCustID() const { return Call<Fn::ALST_Base::GetCurrCustID>(); }
    /// The customer that the list is restricted to; 0 for none, and where the host cannot tell.
    std::int64_t GetCustFilter() const { return CallOr<Fn::ALST_Base::GetCustFilter>(std::int64_t{0}); }
    /// Restricts the list to the customer (0 lifts that) and makes it the current one.
    bool SetCustFilter2(std::int64_t customer, bool refresh) const {
        return Call<Fn::ALST_Base::SetCustFilter2>(customer, refresh);
    }

protected:
    using CLST::CLST;
};

/// The device list.
class CLST_Inventory : public ALST_Base {
public:
    explicit CLST_Inventory(KW::ALink* link = nullptr) : ALST_Base(Fn::CLST_Inventory::kClass, link) {}

    static void RegisterExportFunktions(KW::CFunctionExportMap& map);

    QString GetCurrTagNo() const { return Call<Fn::CLST_Inventory::GetCurrTagNo>(); }
    /// 0 when no device carries it.
    std::int64_t GetIDFromTagNo(const QString& tagNo) const { return Call<Fn::CLST_Inventory::GetIDFromTagNo>(tagNo); }
    /// The empty text removes the tag.
    bool SetTagNo(const QString& tagNo) const { return Call<Fn::CLST_Inventory::SetTagNo>(tagNo); }
    /// Through the devices module: also a device that the list does not show, and while no device list is open.
    bool Locate(std::int64_t id) const { return Call<Fn::CLST_Inventory::Locate>(id); }
    /// True when a device was entered.
    bool ExecuteInsertDLG(const QString& tagNo) const { return Call<Fn::CLST_Inventory::ExecuteInsertDLG>(tagNo); }
    /// A host without this form gets the list's general insert dialog with the tag number.
    bool ExecuteInsertDLG2(std::int64_t customer, std::int64_t type, const QString& deviceNo, const QString& serialNo,
                           const QString& tagNo) const;
    bool ExecuteTestDLG3(const QString& taskKind, VX::CTestDialogOptions* options) const {
        return Call<Fn::CLST_Inventory::ExecuteTestDLG3>(taskKind, options);
    }
};

/// The machine list, which the host can pair with an add-in object.
class CLST_Machine : public ALST_Base {
public:
    explicit CLST_Machine(KW::ALink* link = nullptr) : ALST_Base(Fn::CLST_Machine::kClass, link) {}

    static void RegisterExportFunktions(KW::CFunctionExportMap& map);
};

} // namespace AW
