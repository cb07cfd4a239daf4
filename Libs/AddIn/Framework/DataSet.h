#pragma once

#include "AddIn/Framework/Proxy.h"
#include "AddIn/Interface/Functions/DataSet.h"

namespace AW {

/// A dataset of the host: a table, a query, or the dataset of a list or a record dialog.
class ADataSet : public AProxy {
public:
    static void RegisterExportFunktions(KW::CFunctionExportMap& map);

    bool Close() const { return Call<Fn::ADataSet::Close>(); }
    /// -1 when the host cannot count.
    int RecordCount() const { return Call<Fn::ADataSet::RecordCount>(); }
    bool GetEof() const { return Call<Fn::ADataSet::GetEof>(); }
    void Next() const { Call<Fn::ADataSet::Next>(); }

protected:
    /// There is no bare dataset of the host to be made; a derived class passes its link on.
    ADataSet(const KW::CLinkClass& linkClass, KW::ALink* link) : AProxy(linkClass, link) {}
};

/// A dataset that the add-in binds to a dataset of the host, and writes.
class CDataSetEx : public ADataSet {
public:
    explicit CDataSetEx(KW::ALink* link = nullptr) : ADataSet(Fn::CDataSetEx::kClass, link) {}

    /// Null when there is no such field; the field reads its value directly.
    TField* FindField(const QString& field) const { return Call<Fn::CDataSetEx::FindField>(field); }

protected:
    using ADataSet::ADataSet;
};

/// An add-in's own select on the host's data database.
class CQuery : public CDataSetEx {
public:
    explicit CQuery(KW::ALink* link = nullptr) : CDataSetEx(Fn::CQuery::kClass, link) {}

    /// False when the host cannot open it; its error is then the add-in's last error.
    bool OpenSQL_1(const QString& sql, bool readOnly) const { return Call<Fn::CQuery::OpenSQL_1>(sql, readOnly); }
};

} // namespace AW
