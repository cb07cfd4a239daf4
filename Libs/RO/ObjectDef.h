#pragma once

#include "Data/Field.h"

#include <QStringList>

#include <memory>
#include <vector>

class TCTL_Query;

/// The definitions of a database's tables, read from the files of one folder below ProgramData/DBDef/. The DDL and
/// all that the engine knows follow from them.
namespace RO {

inline constexpr int kNoClass = -1;

/// A column of a table, or one that its main view adds.
struct CFieldDef {
    /// Its position: the table's columns first, then the view's.
    int No = 0;
    QString Name;
    EFieldType Type = kFT_String;
    int Size = 0;
    /// Unique in its table: where a view column shows a key's text, the key is "Kunde (ID)".
    QString DisplayLabel;
    /// For dialogs and messages: "Kunde".
    QString DialogDisplayLabel;
    QString DisplayHint;
    /// Its name in report templates, where that is not `Name`.
    QString LL_Name;
    /// Its place among the columns of a list; those with -1 follow the others.
    int GridIndex = -1;
    bool AllowExport = true;
    bool AllowImportUpdate = true;
    /// Empty when there is none.
    Variant Default;
    bool DefaultsToToday = false;
    bool IsRequired = false;
    bool IsFlag = false;
    /// Not shown in lists.
    bool IsHiddenCol = false;
    bool IsReadonly = false;
    /// One of the columns that record who wrote the row, when and where; never shown, copied or compared.
    bool IsBookkeeping = false;
    /// Added by this installation.
    bool IsCustom = false;
    /// A COMPUTED BY column of the table.
    bool IsComputed = false;
    bool IsViewOnly = false;
    /// Stored enciphered with the installation's key; records and datasets hold the plain text.
    bool IsSecret = false;
    /// Holds salted password hashes: a value written there that is not one yet is hashed.
    bool IsHashed = false;
    /// A name that is one whatever its case, as a user's name is at the login: stored as `CaselessName` has it, and
    /// an import finds it so.
    bool IsCaseless = false;
    /// Holds the last number handed out; an import never lowers it.
    bool IsCounter = false;
    /// While this flag is set, no import changes the record or what it owns.
    bool Protects = false;
    /// Of a computed or view column: SQL over the table's own name.
    QString Expression;
    /// The SQL domain that stands for its type, if any.
    QString Domain;
    /// The reference whose key this is, or -1.
    int ReferenceNo = -1;

    bool IsStored() const { return !IsComputed && !IsViewOnly; }
    /// The value as such a column stores it: in capitals, without blanks around it.
    static QString CaselessName(const QString& name) { return name.trimmed().toUpper(); }
    /// The name, quoted where SQL needs that: a custom column may have any name.
    QString SqlName() const;
    QString SqlType() const;
};

/// The fields of a class, by number.
struct CFieldDefs : std::vector<CFieldDef> {
    using vector::vector;
    CFieldDefs(std::vector<CFieldDef> fields) : vector(std::move(fields)) {}

    /// Ignores case; null when there is none.
    const CFieldDef* Find(const QString& name) const;
    /// -1 when there is none.
    int GetFieldNo(const QString& name) const;
};

struct CIndexDef {
    QString Name;
    std::vector<int> FieldNos;
    bool IsUnique = false;
    /// A unique key that validation and loading know, but that the database does not enforce.
    bool IsModelOnly = false;
    bool IsDescending = false;
    /// A UNIQUE constraint, because a foreign key refers to it.
    bool IsConstraint = false;
};

/// A way from a record to another record, or to the container of the records that it owns.
struct CReferenceDef {
    enum EKind {
        /// Fills a gap in the numbers.
        kRK_None,
        /// A foreign key that refuses the delete of its target.
        kRK_Restrict,
        /// A foreign key to the owner, with whom the record is deleted.
        kRK_Owner,
        /// Without a constraint; a dangling value reads as no record.
        kRK_Loose,
        /// The one record whose key is this record's key.
        kRK_Twin,
        kRK_Container,
    };

    int No = 0;
    EKind Kind = kRK_None;
    QString Name;
    int TargetClassNo = kNoClass;
    /// Tried when the target class has no such record.
    int AlternativeClassNo = kNoClass;
    /// The fields of this record that hold the key.
    std::vector<int> KeyFieldNos;
    /// The target's fields that hold the same values; empty when these are its key.
    std::vector<int> TargetFieldNos;
    /// Of the foreign key; empty when there is none.
    QString ConstraintName;
};

/// The view columns that follow from one key column.
struct CLookupDef {
    int KeyFieldNo = 0;
    /// `kNoClass` when the field is no reference, such as a flag with its text.
    int TargetClassNo = kNoClass;
    std::vector<int> ResultFieldNos;
    /// Per result field, the field of the target that it shows; -1 where it shows a text worked out of several.
    std::vector<int> LookupResultFieldNos;
    /// Delivers the result fields for the key that is its one parameter.
    QString Select;
};

/// A record class with its table and main view, or a container class: the records of a table that share an owner.
struct CObjectDef {
    enum EKind { kOK_Record = 1, kOK_Set = 2, kOK_List = 3 };
    /// What a table is, as a set of numbers that add-ins read too.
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

    int ClassNo = kNoClass;
    EKind Kind = kOK_Record;
    /// Of a container, the class of its items; else `ClassNo`.
    int RecordClassNo = kNoClass;
    QString TableName;
    /// The table itself where there is no view.
    QString MainViewName;
    QString DisplayLabel;
    QString DisplayLabelPlural;

    CFieldDefs Fields;
    /// How many of `Fields` are the table's.
    int TableFieldCount = 0;
    /// Of a container: the item's fields that hold the owner's key.
    std::vector<int> KeyFieldNos;
    /// What identifies a record apart from its key, also across databases: the first unique index, or else the match
    /// columns.
    std::vector<int> SecondaryKeyFieldNos;
    /// Empty when keys are not drawn.
    QString KeyGenerator;
    /// The field that numbers a list's items from 1, or -1.
    int ItemNoFieldNo = -1;
    /// The field of the main view that names a record to the user.
    int DisplayFieldNo = 0;
    /// An order list for the main view.
    QString DefaultSorting;
    /// Has the protected row -1.
    bool HasDefaultRow = false;
    /// The fields whose values the row -1 is defined with, such as the administrator's name and group: they stay.
    std::vector<int> DefaultRowFieldNos;
    /// A table of codes and texts whose keys mean the same in every database.
    bool IsLookupTable = false;
    /// The program's own bookkeeping: not exported, and not offered as a table.
    bool IsInternal = false;
    /// The rows of a new database, the row -1 among them: field numbers with their values, the key first.
    std::vector<std::vector<std::pair<int, Variant>>> FirstRows;

    std::vector<CIndexDef> Indexes;
    /// By reference number.
    std::vector<CReferenceDef> References;
    std::vector<CLookupDef> Lookups;

    const CFieldDef& KeyField() const { return Fields[KeyFieldNos.front()]; }
    bool HasView() const { return MainViewName != TableName; }
    /// The fields that a list shows, in their order.
    std::vector<int> GetListFieldNos() const;
    /// Of the table; false for any number that is no `ETableAttribute`.
    bool ContainsAttribute(int attribute) const;
};

/// The definitions of a database's classes, by class number. A definition keeps its address for as long as this
/// object lives.
class CObjectDefs {
public:
    CObjectDefs(const CObjectDefs&) = delete;

    /// One more than the highest class number.
    int getCount() const;
    /// Null for a class without a table.
    const CObjectDef* Find(int classNo) const;
    /// Raises for a class without a table.
    const CObjectDef& getItem(int classNo) const;

    // By table or view name, whatever the case; null when there is none.
    const CObjectDef* FindRecordDef(const QString& table) const;
    const CObjectDef* FindRecordDefOfMainView(const QString& view) const;
    const CObjectDef* FindSetDef(const QString& table) const;
    const CObjectDef* FindListDef(const QString& table) const;

protected:
    CObjectDefs() = default;
    ~CObjectDefs();

    /// Of a container class, that of its records.
    CObjectDef& Edit(int classNo);

    std::vector<std::unique_ptr<CObjectDef>> fDefs;

private:
    const CObjectDef* FindDef(const QString& table, CObjectDef::EKind kind) const;
};

/// All definitions of one database.
class ADatabaseDef : public CObjectDefs {
public:
    /// Reads the folder's files; raises with file and line for a fault in them.
    explicit ADatabaseDef(const QString& folder);
    ~ADatabaseDef();

    int getDefNo() const;
    /// The table whose one row holds F_DEF_NO and F_CUSTOM_DEF_NO.
    const QString& getInfoTable() const;
    // A class's id names it across programs and databases. The numbers are fixed for that already (VXRO/Classes.h), so
    // the id is the number; both raise for a class without a table.
    int GetClassNo(int classId) const;
    int GetClassID(int classNo) const;
    /// The record classes, each after those that it refers to.
    const std::vector<const CObjectDef*>& GetPrioritySequence() const;

    /// The generators' names, by number.
    const QStringList& Generators() const;

    /// The statements that create the whole database, first rows and the starting catalogue ("Catalogue.sql")
    /// included.
    QString CreateScript() const;
    QString CreateViewStatement(const CObjectDef& def) const;
    /// What the definitions cannot say, run after the rest, both when a database is created and when it is brought up
    /// to date; so each of its statements may find its object there already.
    QString ExtrasScript() const;
    /// A script of the definitions' folder; empty when there is none.
    QString ReadScript(const QString& name) const;

    /// Replaces a table's custom fields, which stand between its own and those of its view. Of each it takes name,
    /// type and size; one that it had before keeps its presentation.
    void SetCustomFields(int classNo, const std::vector<CFieldDef>& fields);
    /// Takes labels, hint, visibility, place in lists and the two permissions for the field of the same name, if any.
    void SetPresentation(int classNo, const CFieldDef& presentation);

    /// Where the installation keeps its own presentation of the fields (RO/CustomDefs.h); empty for nowhere.
    QString PresentationFolder;

private:
    friend class CDefLinker;
    friend class CDefReader;

    /// Gives the table's containers its fields.
    void UpdateContainersOf(const CObjectDef& record);

    QString fFolder;
    int fDefNo = 0;
    QString fInfoTable;
    QStringList fGenerators;
    std::vector<const CObjectDef*> fPrioritySequence;
};

/// Tells the query how each of the class's view columns that shows a column of another record reaches it, so that
/// its filters go to the key.
void SetLookupPaths(TCTL_Query& query, const CObjectDefs& defs, const CObjectDef& def);

} // namespace RO
