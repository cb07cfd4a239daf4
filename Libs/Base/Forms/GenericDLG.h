#pragma once

#include "Base/Forms/Base_DbDLG.h"

namespace RO {
class ADatabaseDef;
struct CObjectDef;
} // namespace RO

namespace VX {

/// The container classes whose items belong to a record of this class and are deleted with it.
std::vector<const RO::CObjectDef*> OwnedContainersOf(const RO::ADatabaseDef& definitions, const RO::CObjectDef& def);

} // namespace VX

/// The record dialog of a table that has none of its own, built from its definition.
class TGeneric_DbDLG : public TBase_DbDLG_PageControl {
    Q_OBJECT
public:
    TGeneric_DbDLG(QObject* owner, TBase_DB* dataModule);

protected:
    void DoSetReadOnly(bool readOnly) override;

private:
    void AddFieldPages(QStringList fields);
    void AddContainerPages();
    void AddBlobPages(const QStringList& memos, const QStringList& pictures);
    void ShowRow(const QString& field, bool visible);
};
