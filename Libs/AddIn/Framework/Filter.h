#pragma once

#include "AddIn/Framework/Proxy.h"
#include "AddIn/Interface/Functions/Filter.h"

namespace AW {

/// The filter of a host list. A derived class hears of each change of it.
class CFilter : public AProxy {
public:
    explicit CFilter(KW::ALink* link = nullptr) : AProxy(Fn::CFilter::kClass, link) {}
    explicit CFilter(KW::ETableDialog table);

    static void RegisterExportFunktions(KW::CFunctionExportMap& map);

    /// The list's filter has changed.
    virtual void OnDataSetFilterChanged() {}

    bool IsEmpty() const { return Call<Fn::CFilter::IsEmpty>(); }
    void Refresh() const { Call<Fn::CFilter::Refresh>(); }
    /// Drops the expressions; the primary filter stays.
    void Clear() const { Call<Fn::CFilter::Clear>(); }
    void Clear2(bool refresh) const { Call<Fn::CFilter::Clear2>(refresh); }
    bool Apply() const { return Call<Fn::CFilter::Apply>(); }
    int GetExpressionCount() const { return Call<Fn::CFilter::GetExpressionCount>(); }
    void SetTagAt(int index, int tag) const { Call<Fn::CFilter::SetTagAt>(index, tag); }
    int GetTagAt(int index) const { return Call<Fn::CFilter::GetTagAt>(index); }
    QString GetFieldNameAt(int index) const { return Call<Fn::CFilter::GetFieldNameAt>(index); }
    QString GetValueAt(int index) const { return Call<Fn::CFilter::GetValueAt>(index); }
    /// The codes of `Fn::CFilter::kCompares`.
    int GetExpCompareAt(int index) const { return Call<Fn::CFilter::GetExpCompareAt>(index); }
    int GetExpTypeAt(int index) const { return Call<Fn::CFilter::GetExpTypeAt>(index); }
    /// 0 "OR", 1 "AND".
    int GetExpJoinAt(int index) const { return Call<Fn::CFilter::GetExpJoinAt>(index); }
    int GetGroupIdAt(int index) const { return Call<Fn::CFilter::GetGroupIdAt>(index); }
    /// Appends at index count - 1.
    bool AddExpression(const QString& field, const QString& value, int compare, int type, int join, int groupId) const {
        return Call<Fn::CFilter::AddExpression>(field, value, compare, type, join, groupId);
    }
    bool DropExpression() const { return Call<Fn::CFilter::DropExpression>(); }
    void ClearExpressions() const { Call<Fn::CFilter::ClearExpressions>(); }
    /// True when the user has confirmed the host's filter dialog.
    bool ExecuteFilterDLG() const { return Call<Fn::CFilter::ExecuteFilterDLG>(); }
    bool SaveFilter(const QString& name, bool refresh) const { return Call<Fn::CFilter::SaveFilter>(name, refresh); }
    bool LoadFilter(const QString& name, bool apply) const { return Call<Fn::CFilter::LoadFilter>(name, apply); }
    bool SetPrimaryFilter(const QString& condition) const { return Call<Fn::CFilter::SetPrimaryFilter>(condition); }
    QString GetPrimaryFilter() const { return Call<Fn::CFilter::GetPrimaryFilter>(); }
    void ClearPrimaryFilter() const { Call<Fn::CFilter::ClearPrimaryFilter>(); }
};

} // namespace AW
