#pragma once

#include "AddIn/Host/Link.h"
#include "RO/Record.h"

namespace KW {

class _CRoDatabase;

/// The link of an engine record or container that an add-in holds. It keeps the engine object and belongs to the
/// database link that handed it out. One that the add-in made for its own class belongs to the add-in until the
/// database link adopts it.
class _ARoObject : public ALink {
public:
    ~_ARoObject() override;

    static void RegisterExportFunktions(CFunctionExportMap& map);

    /// Once each, and never null.
    void SetOwner(_CRoDatabase* owner);
    void SetObject(RO::AObject* object);
    /// Raises before the database link has adopted it.
    RO::AObject& Object() const;
    _CRoDatabase& Owner() const;

    bool Save(bool raise);
    bool Delete(bool raise);

protected:
    _ARoObject(CAddIn* addIn, AW::AProxy* partner) : ALink(addIn, partner) {}
    explicit _ARoObject(_CRoDatabase* owner);

private:
    _CRoDatabase* fOwner = nullptr;
    UTL::GAutoPtr<RO::AObject> fObject;
};

/// A record's link: its fields, and what its references lead to.
class _CRoRecord : public _ARoObject {
public:
    /// Made by the add-in for an object of its own class.
    _CRoRecord(CAddIn* addIn, AW::AProxy* partner);
    /// Made by the host, with a partner from the add-in's "NewObject".
    explicit _CRoRecord(_CRoDatabase* owner);

    static void RegisterExportFunktions(CFunctionExportMap& map);

    RO::ARecord& Record() const { return static_cast<RO::ARecord&>(Object()); }
    /// The record behind a link that must be a record's.
    static RO::ARecord& RecordOf(ALink* link);
};

/// A container's link: its items.
class _CRoContainer : public _ARoObject {
public:
    _CRoContainer(CAddIn* addIn, AW::AProxy* partner);
    explicit _CRoContainer(_CRoDatabase* owner);

    static void RegisterExportFunktions(CFunctionExportMap& map);

    RO::AContainer& Container() const { return static_cast<RO::AContainer&>(Object()); }
};

} // namespace KW
