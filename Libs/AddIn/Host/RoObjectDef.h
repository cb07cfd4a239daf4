#pragma once

#include "AddIn/Host/Link.h"

namespace RO {
struct CFieldDef;
struct CObjectDef;
} // namespace RO

namespace KW {

class _CRoDatabase;

/// Describes the definition of a record class, or of its main view, to an add-in. The database link makes one of
/// each on the first request and keeps it.
class _CRoObjectDef : public ALink {
public:
    _CRoObjectDef(_CRoDatabase* database, int classNo, bool mainView);
    /// Made by the add-in; it describes nothing.
    _CRoObjectDef(CAddIn* addIn, AW::AProxy* partner) : ALink(addIn, partner) {}

    static void RegisterExportFunktions(CFunctionExportMap& map);

    /// Raises for a link without a definition.
    const RO::CObjectDef& Def() const;
    bool IsMainView() const { return fMainView; }
    AW::AProxy* DatabaseObject() const;
    /// How exchange files name the field; it stays as long as the link.
    const QString& XML_NameOf(const RO::CFieldDef& field) const;

private:
    _CRoDatabase* fDatabase = nullptr;
    const RO::CObjectDef* fDef = nullptr;
    bool fMainView = false;
    mutable std::vector<QString> fXML_Names;
};

} // namespace KW
