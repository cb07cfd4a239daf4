#pragma once

#include "AddIn/Host/Link.h"
#include "AddIn/Interface/Functions/DataSet.h"
#include "Data/DataSet.h"

class TCTL_Query;

namespace KW {

/// A host dataset as the add-ins read and write it: field access by name, navigation and editing. Its operations
/// raise; the host functions store what they raise on the add-in.
class CKWDataSet {
public:
    /// Null leaves it unbound, which its operations report by raising.
    explicit CKWDataSet(TDataSet* dataSet) : fDataSet(dataSet) {}

    TDataSet* getDataSet() const { return fDataSet; }
    void Bind(TDataSet* dataSet) { fDataSet = dataSet; }
    /// Null when the dataset is no query.
    TCTL_Query* Query() const;

    UTL::CVariant GetValueOf(const QString& field) const;
    bool GetNullValueOf(const QString& field) const;
    std::int64_t GetIDValueOf(const QString& field) const;
    QString GetStringValueOf(const QString& field) const;
    QByteArray GetAStringValueOf(const QString& field) const;
    /// Never raises: a field that cannot be read gives an invalid record, and its error goes to `addIn`.
    const CDateTime* GetDateTimeOf(CAddIn* addIn, const QString& field);
    int GetIntValueOf(const QString& field) const;
    std::int64_t GetInt64ValueOf(const QString& field) const;
    double GetDoubleValueOf(const QString& field) const;

    void SetValueOf(const QString& field, const UTL::CVariant& value) const;
    void SetIDValueOf(const QString& field, std::int64_t value) const;
    void SetStringValueOf(const QString& field, const QString& value) const;
    void SetAStringValueOf(const QString& field, const QByteArray& value) const;
    void SetDateTimeOf(const QString& field, const CDateTime* value) const;
    void SetIntValueOf(const QString& field, int value) const;
    void SetInt64ValueOf(const QString& field, std::int64_t value) const;
    void SetDoubleValueOf(const QString& field, double value) const;
    void ClearValueOf(const QString& field) const;

    int RecordCount() const;
    /// 1 browsing, 2 inserting, 3 editing, else 0.
    int GetState() const;
    /// Raises while unbound.
    TDataSet& DataSet() const;

private:
    TField& Field(const QString& name) const;

    /// A dialog's dataset may go before the link does.
    QPointer<TDataSet> fDataSet;
    CDateTime fDateTime;
};

/// Runs an operation of `CKWDataSet` on the dataset object of a link, which has `Fields()`.
template <class Link, auto Member, class = decltype(Member)>
struct GOnFields;
template <class Link, auto Member, class Result, class... Args>
struct GOnFields<Link, Member, Result (CKWDataSet::*)(Args...) const> {
    static Result Run(Link& link, Args... args) { return (link.Fields().*Member)(std::forward<Args>(args)...); }
};
template <class Link, auto Member>
inline constexpr auto OnFields = &GOnFields<Link, Member>::Run;

/// Offers the field readers of `CKWDataSet` under the class of the namespace `F`.
#define VX_ADD_FIELD_READERS(map, F, Link)                                                                             \
    map.Add(F::GetValueOf, Guarded<OnFields<Link, &CKWDataSet::GetValueOf>>);                                          \
    map.Add(F::GetNullValueOf, Guarded<OnFields<Link, &CKWDataSet::GetNullValueOf>>);                                  \
    map.Add(F::GetIDValueOf, Guarded<OnFields<Link, &CKWDataSet::GetIDValueOf>>);                                      \
    map.Add(F::GetStringValueOf, Guarded<OnFields<Link, &CKWDataSet::GetStringValueOf>>);                              \
    map.Add(F::GetAStringValueOf, Guarded<OnFields<Link, &CKWDataSet::GetAStringValueOf>>);                            \
    map.Add(F::GetDateTimeOf, Unguarded<[](Link& link, const QString& field) {                                         \
                return link.Fields().GetDateTimeOf(link.GetKW_AddIn(), field);                                         \
            }>);                                                                                                       \
    map.Add(F::GetIntValueOf, Guarded<OnFields<Link, &CKWDataSet::GetIntValueOf>>);                                    \
    map.Add(F::GetInt64ValueOf, Guarded<OnFields<Link, &CKWDataSet::GetInt64ValueOf>>);                                \
    map.Add(F::GetDoubleValueOf, Guarded<OnFields<Link, &CKWDataSet::GetDoubleValueOf>>)

#define VX_ADD_FIELD_WRITERS(map, F, Link)                                                                             \
    map.Add(F::SetIDValueOf, Guarded<OnFields<Link, &CKWDataSet::SetIDValueOf>>);                                      \
    map.Add(F::SetStringValueOf, Guarded<OnFields<Link, &CKWDataSet::SetStringValueOf>>);                              \
    map.Add(F::SetAStringValueOf, Guarded<OnFields<Link, &CKWDataSet::SetAStringValueOf>>);                            \
    map.Add(F::SetDateTimeOf, Guarded<OnFields<Link, &CKWDataSet::SetDateTimeOf>>);                                    \
    map.Add(F::SetIntValueOf, Guarded<OnFields<Link, &CKWDataSet::SetIntValueOf>>);                                    \
    map.Add(F::SetInt64ValueOf, Guarded<OnFields<Link, &CKWDataSet::SetInt64ValueOf>>);                                \
    map.Add(F::SetDoubleValueOf, Guarded<OnFields<Link, &CKWDataSet::SetDoubleValueOf>>);                              \
    map.Add(F::ClearValueOf, Guarded<OnFields<Link, &CKWDataSet::ClearValueOf>>)

/// The host's half of any dataset link. Bound once, to a host dataset that it never frees, or to a query of its own.
class ADataSet : public ALink {
public:
    ~ADataSet() override;

    static void RegisterExportFunktions(CFunctionExportMap& map);

    CKWDataSet& Fields() { return fDataSet; }
    TDataSet* getDataSet() const { return fDataSet.getDataSet(); }
    /// False for a null dataset.
    bool SetDataSet(TDataSet* dataSet);
    /// False unless that record dialog is open.
    bool SetDbDlgDataSet(EDB_Dialog dialog);

protected:
    /// With `ownQuery` the link has a query of its own on the data database, bound at once.
    ADataSet(CAddIn* addIn, AW::AProxy* partner, bool ownQuery);

    TCTL_Query* OwnQuery() const { return fOwnQuery.get(); }

private:
    std::unique_ptr<TCTL_Query> fOwnQuery;
    CKWDataSet fDataSet{nullptr};
};

/// A dataset link that the add-in makes, binds and writes through.
class CDataSetEx : public ADataSet {
public:
    CDataSetEx(CAddIn* addIn, AW::AProxy* partner);

    static void RegisterExportFunktions(CFunctionExportMap& map);

protected:
    CDataSetEx(CAddIn* addIn, AW::AProxy* partner, bool ownQuery) : ADataSet(addIn, partner, ownQuery) {}
};

/// An add-in's own select on the data database.
class CQuery : public CDataSetEx {
public:
    CQuery(CAddIn* addIn, AW::AProxy* partner);

    static void RegisterExportFunktions(CFunctionExportMap& map);

    bool OpenSQL(const QString& sql, bool readOnly);
    bool OpenSQL(const QString& select, const QString& table, const QString& filter, const QString& sorting,
                 bool readOnly);

private:
    bool Open(bool readOnly);
};

} // namespace KW
