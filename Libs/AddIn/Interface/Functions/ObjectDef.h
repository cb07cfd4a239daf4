#pragma once

#include "AddIn/Interface/Function.h"
#include "BTL/CVariant.h"

#include <QString>

#include <vector>

// An object definition, as the host describes it to an add-in in records that the add-in owns. The texts that they
// point to belong to the host's definitions, which outlive every add-in.

namespace AW {

/// A list of field numbers.
using CIntVector = std::vector<int>;

/// What "ContainsAttribute" answers of a table.
enum ETableAttribute {
    kTA_LookupTable = 0,
    kTA_Internal = 1,
    kTA_DefaultRow = 2,
    kTA_View = 3,
    kTA_DrawnKeys = 4,
    kTA_NumberedItems = 5,
    kTA_ComputedFields = 6,
    kTA_SecretFields = 7,
};

/// The whole of one definition, filled by "Init".
struct CRoObjectDefInit {
    static constexpr int kMaxKeyFields = 16;
    static constexpr int kMaxReferences = 128;
    static constexpr int kMaxLookups = 128;
    static constexpr int kMaxClassNos = 32;

    /// Set by the add-in; the host leaves it.
    int Version = 8;
    /// The add-in's database object that owns the definition.
    AProxy* Database = nullptr;
    /// Of a class's main view: the dataset of its list, with the lookup fields.
    bool IsMainView = false;
    /// Of a container, the class of its items; else the class itself.
    int RecordClassNo = -1;
    int ClassNo = -1;
    /// 1 a record, 2 a set, 3 a list.
    int Kind = 1;
    /// The table is one of codes and texts whose keys mean the same in every database.
    bool IsLookupTable = false;
    const QString* MainViewName = nullptr;
    const QString* TableName = nullptr;
    const QString* DisplayLabel = nullptr;
    /// The name in exchange files and report templates.
    const QString* XML_Name = nullptr;
    const QString* LL_Name = nullptr;
    /// Of the main view's fields when `IsMainView`, else of the table's.
    int FieldCount = 0;
    int IndexCount = 0;
    int KeyFieldCount = 0;
    int KeyFieldNos[kMaxKeyFields] = {};
    int SecondaryKeyFieldCount = 0;
    int SecondaryKeyFieldNos[kMaxKeyFields] = {};
    /// The plural label, the name of the definition that a container's items have; null when there is none.
    const QString* LinkedName = nullptr;
    int ReferenceCount = 0;
    /// Per reference: its kind, and the class it leads to.
    int ReferenceKinds[kMaxReferences] = {};
    int LookupCount = 0;
    /// Per lookup of the main view: its key field.
    int LookupKeyFieldNos[kMaxLookups] = {};
    /// The classes of the containers that a record owns.
    int ClassNoCount = 0;
    int ClassNos[kMaxClassNos] = {};
    /// The class has a protected default row -1.
    bool HasDefaultRow = false;
    int ReferenceTargetClassNos[kMaxReferences] = {};
    /// Comma-separated: the default sorting of the main view.
    QString Strings;
};

/// One field, filled by "GetFieldDef" when the add-in first asks for it.
struct CRoFieldDef {
    /// The flag bytes, as one word: hidden, required and read-only, then the engine's field attributes 3 to 14 by
    /// their numbers, 16 and 17 together, whether the field is a reference's key, and a byte of the field's kind.
    enum EFlag : unsigned {
        kHidden = 1u << 0,
        kRequired = 1u << 1,
        kReadonly = 1u << 2,
        kFlag = 1u << 3,
        kBookkeeping = 1u << 4,
        kCustom = 1u << 5,
        kComputed = 1u << 6,
        kSecret = 1u << 7,
        kCounter = 1u << 8,
        kProtects = 1u << 9,
        kDefaultsToToday = 1u << 10,
        kNoExport = 1u << 11,
        kNoImportUpdate = 1u << 12,
        /// Attribute 14: a column of the main view, found by name only through the main view's definition.
        kViewOnly = 1u << 14,
        kHasReference = 1u << 16,
    };

    /// From 2 on the host fills `Default`.
    int Version = 2;
    int FieldNo = -1;
    /// Null until the host has filled the record.
    const QString* Name = nullptr;
    const QString* DialogDisplayLabel = nullptr;
    const QString* XML_Name = nullptr;
    const QString* DisplayLabel = nullptr;
    const QString* DisplayHint = nullptr;
    /// `EFieldType`; memos and binary values are left out of the field texts.
    int DataType = 0;
    int Size = 0;
    bool DefaultNull = false;
    const QString* Domain = nullptr;
    /// The reference whose key the field is, or -1.
    int ReferenceNo = -1;
    unsigned Flags = 0;
    UTL::CVariant Default;
};

struct CRoIndexDef {
    int IndexNo = -1;
    const QString* Name = nullptr;
    bool IsUnique = false;
    bool IsDescending = false;
    CIntVector FieldNos;
};

struct CRoReferenceDef {
    int ReferenceNo = -1;
    /// `RO::CReferenceDef::EKind`.
    int Kind = 0;
    int TargetClassNo = -1;
    int AlternativeClassNo = -1;
    /// Not filled by the host.
    QString Name;
};

} // namespace AW

/// The definition of a record class, or of its main view.
namespace Fn::CRoObjectDef {

inline constexpr KW::CLinkClass kClass{"_CRoObjectDef", "CRoObjectDef"};

VX_HOST_FUNCTION(void, Init, AW::CRoObjectDefInit* record);
/// `ETableAttribute`; any other number is never held.
VX_HOST_FUNCTION(bool, ContainsAttribute, int attribute);
/// -1 when there is no such field, or when it is one of the main view's and this is the table's definition.
VX_HOST_FUNCTION(int, GetFieldNo, const QString& name);
VX_HOST_FUNCTION(int, GetFieldNoByXML_Name, const QString& name);
// Guarded: a failure is stored as a database error, and the record may be partly filled.
VX_HOST_FUNCTION(void, GetFieldDef, int field, AW::CRoFieldDef* record);
VX_HOST_FUNCTION(void, GetIndexDef, int index, AW::CRoIndexDef* record);
VX_HOST_FUNCTION(void, GetForeignKeyFieldNos, int reference, AW::CIntVector* fields);
VX_HOST_FUNCTION(void, GetLookupKeyFieldNos, int lookup, AW::CIntVector* fields);
VX_HOST_FUNCTION(void, GetResultFieldNos, int lookup, AW::CIntVector* fields);
/// Per result field of the lookup, the field of its target that it shows, or -1 for a text worked out of several.
VX_HOST_FUNCTION(void, GetLookupResultFieldNos, int lookup, AW::CIntVector* fields);
VX_HOST_FUNCTION(void, GetReferenceDef, int reference, AW::CRoReferenceDef* record);

} // namespace Fn::CRoObjectDef
