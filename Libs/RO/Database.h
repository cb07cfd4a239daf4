#pragma once

#include "RO/Cursor.h"
#include "RO/Database_DS.h"

class TRO_DataSetDef;

namespace RO {

class CGeneratorItem;
struct CSchemaStep;
struct CSchemaUpdate;

/// The database is not one of this definition.
class XInvalidDBFormat : public Exception {
public:
    using Exception::Exception;
};

/// Who is writing, for the bookkeeping columns.
struct CAuditInfo {
    Variant UserNo;
    Variant UserGroupNo;
    QString UserName;
};

/// A database seen through its definitions: as records, and as datasets that know their table. What is not found is
/// null; failures raise, with the labels of fields and tables in place of constraint names.
class ADatabase : public ADatabase_DS {
    Q_OBJECT
public:
    ADatabase(TUDAC_Database& connection, std::unique_ptr<ADatabaseDef> def);
    ~ADatabase() override;

    TUDAC_Database& Connection() const;
    const ADatabaseDef& Def() const;

    /// After connecting: raises `XInvalidDBFormat` for a foreign database and `XNewerDatabase` for one of a newer
    /// program, and takes in the custom columns and the installation's labels and visibility.
    void CheckDatabaseFormat();
    /// In place of `CheckDatabaseFormat` where a program opens the database for its user: then adds what an older
    /// database lacks, after a backup beside it, and tells the user where that is (RO/SchemaUpdater.h). No
    /// transaction may be open. Raises, with the database as it was or the way back, when that fails.
    CSchemaUpdate CheckAndUpdateSchema();
    /// The part of `CheckAndUpdateSchema` that only reads: `CheckDatabaseFormat`, and whether a complete check has
    /// found the database as it is now. False where `CheckAndUpdateSchema` has to look further. It may run on a thread
    /// of its own while nothing else uses the database or its definitions.
    bool IsSchemaUpToDate();
    void AddSchemaStep(CSchemaStep step);
    /// As the database reports them.
    int getDefNo();
    int getCustomDefNo();

    /// Of a record class; null for a container class or a class without a table.
    CRecordManager* GetRecordManager(int classNo);
    /// Of the record class of that table, whatever the case; null when there is none.
    CRecordManager* FindRecordManager(const QString& table);

    // As those of the class's record manager; a container class stands for the class of its items.
    CRecordPtr CreateRecord(int classNo, bool withDefaults = true);
    CRecordPtr CreateRecord(int classNo, const CKey& key, bool withDefaults);
    CRecordPtr GetRecord(int classNo, const CKey& key);
    /// The first record with these values in these fields; by default those of the secondary key.
    CRecordPtr LoadRecord(int classNo, const CKey& values, const CFieldNos& fields = {});
    /// Without loading it.
    void DeleteRecordFast(int classNo, const CKey& key);
    int GetRecordCount(int classNo, const QString& condition = {}, DB::TParams params = {});

    /// An empty container that has no owner yet.
    CContainerPtr CreateContainer(int classNo);
    /// Null when there is no such owner. Like `GetRecord`, it shows what other workstations have written.
    CContainerPtr GetContainer(int classNo, const CKey& ownerKey);

    /// Tells the database's triggers that the open transaction removes even what they protect, as archiving does.
    void AllowRemoving();
    /// Deletes all rows but those that a new database has.
    void ClearDatabaseContent();

    /// By the generator's number in the definition; by name, ask the connection.
    std::int64_t IncGenerator(int generator, std::int64_t step = 1);
    void SetGeneratorValue(int generator, std::int64_t value);
    /// Without counting on.
    std::int64_t GetGeneratorValue(int generator);
    /// The generator of that number; see RO/Generator.h.
    CGeneratorItem getGeneratorItem(int number);

    /// A statement or a script that changes rows behind the records' back: the records read again, and the lists and
    /// lookups of every class at their next use. Failures raise.
    void ExecSQL(const QString& sql);
    void ExecuteScript(const QStringList& lines);

    /// ", RA_UPDATE_TIMESTAMP = current_timestamp, ..." for SQL of our own that updates the table's rows, so that they
    /// carry who changed them, when and where, as the records' own writes stamp them; empty for a table without these
    /// columns.
    QString UpdateStamps(const QString& table, const QStringList& alreadySet = {});
    /// Gives a row of the table that is about to be written by SQL of our own the stamps of a new or changed row, as
    /// the records' own writes give them, except those that `isSet` answers true for.
    void Stamp(const QString& table, bool isNew, const std::function<bool(const QString& column)>& isSet,
               const std::function<void(const QString& column, const Variant& value)>& set);

    CAuditInfo AuditInfo;
    /// The key file for secret fields.
    QString SecretKeyFile;

protected:
    /// Before the first record: the database hands out its records as objects of the factory's typed classes.
    void SetRecordFactory(TRecordFactory factory);

private:
    friend class CGeneratorItem;
    friend class ::TRO_DataSetDef;

    QString GeneratorName(int generator) const;
    void InvalidateAll();
    void CheckDefNo();

    std::vector<CSchemaStep> fSchemaSteps;
};

/// A transaction or savepoint for a scope.
class CTransaction : public DB::CTransaction {
public:
    explicit CTransaction(ADatabase& database) : DB::CTransaction(database.Connection()) {}
};

/// Creates the database of the connection's login data from the definition: under a temporary name, then renamed.
void CreateDatabase(const DB::CDbLoginData& login, const ADatabaseDef& def);

} // namespace RO
