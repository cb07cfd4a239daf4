#include "RO/SchemaUpdater.h"

#include "BTL/Folders.h"
#include "DB/Database.h"
#include "DB/LongWork.h"
#include "Platform/Files.h"
#include "Platform/MessageBox.h"
#include "Platform/Replacement.h"
#include "RO/Definitions/Script.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QThread>

#include <future>

namespace RO {
namespace {

/// The role that the workstations of a server log in with, which the installation's script makes.
constexpr char kWorkstationRole[] = "VX_USER";

/// On what an update has left unfinished, between the commit of the structure and that of the rows: on a new column
/// whose existing rows still lack its default, and on the info table while the procedures and triggers are still those
/// of the older program. A start after a stop in between finds it there.
constexpr char kUnfinished[] = "Aktualisierung unvollständig";

/// The columns of a view's select as the definitions write them, in any order.
QSet<QString> ViewColumns(const QString& source) {
    const auto begin = source.indexOf("select\n");
    const auto end = source.lastIndexOf("\nfrom ");
    if (begin < 0 || end < begin)
        return {source.simplified()};
    QSet<QString> columns;
    for (const auto& column : source.mid(begin + 7, end - begin - 7).split(",\n"))
        columns << column.trimmed();
    return columns;
}

/// What the database has, as its system tables say.
struct CCatalogue {
    CCatalogue(TUDAC_Database& connection, const QString& infoTable) {
        const auto read = [&](const QString& sql, QSet<QString>& names) {
            for (auto rows = connection.Select(sql); rows.Next();)
                names << rows[0].ToString();
        };
        read("select trim(RDB$RELATION_NAME) from RDB$RELATIONS where RDB$SYSTEM_FLAG = 0", Relations);
        read("select trim(RDB$INDEX_NAME) from RDB$INDICES where coalesce(RDB$SYSTEM_FLAG, 0) = 0", Indexes);
        read("select trim(RDB$CONSTRAINT_NAME) from RDB$RELATION_CONSTRAINTS", Constraints);
        read("select trim(RDB$GENERATOR_NAME) from RDB$GENERATORS where RDB$SYSTEM_FLAG = 0", Generators);
        read("select trim(RDB$TRIGGER_NAME) from RDB$TRIGGERS where coalesce(RDB$SYSTEM_FLAG, 0) = 0", Triggers);
        read("select trim(RDB$FIELD_NAME) from RDB$FIELDS where RDB$FIELD_NAME not starting with 'RDB$'", Domains);
        read("select trim(RDB$PROCEDURE_NAME) from RDB$PROCEDURES", Procedures);
        read("select trim(RDB$EXCEPTION_NAME) from RDB$EXCEPTIONS", Exceptions);
        read("select trim(C.RDB$RELATION_NAME) || '.' || trim(S.RDB$FIELD_NAME) from RDB$RELATION_CONSTRAINTS C "
             "join RDB$INDEX_SEGMENTS S on S.RDB$INDEX_NAME = C.RDB$INDEX_NAME",
             KeyColumns);
        read(QString("select trim(RDB$RELATION_NAME) || coalesce('.' || trim(RDB$FIELD_NAME), '') from ("
                     "select RDB$RELATION_NAME, RDB$FIELD_NAME, RDB$DESCRIPTION from RDB$RELATION_FIELDS "
                     "union all select RDB$RELATION_NAME, null, RDB$DESCRIPTION from RDB$RELATIONS "
                     "where RDB$RELATION_NAME = '%1') where cast(RDB$DESCRIPTION as varchar(100)) = '%2'")
                 .arg(infoTable, kUnfinished),
             Unfinished);
        for (auto rows = connection.Select("select trim(RDB$RELATION_NAME), RDB$VIEW_SOURCE from RDB$RELATIONS "
                                           "where RDB$VIEW_BLR is not null and RDB$SYSTEM_FLAG = 0");
             rows.Next();)
            ViewSources[rows[0].ToString()] = rows[1].ToString();
        // The length of a text, for a column that has become wider; 0 for any other.
        for (auto rows = connection.Select("select trim(C.RDB$RELATION_NAME), trim(C.RDB$FIELD_NAME), "
                                           "iif(F.RDB$FIELD_TYPE = 37, F.RDB$CHARACTER_LENGTH, 0) "
                                           "from RDB$RELATION_FIELDS C join RDB$FIELDS F "
                                           "on F.RDB$FIELD_NAME = C.RDB$FIELD_SOURCE where C.RDB$SYSTEM_FLAG = 0");
             rows.Next();)
            Columns[rows[0].ToString()][rows[1].ToString()] = rows[2].ToInt();
    }

    bool HasExtra(const QString& kind, const QString& name) const {
        if (kind == "PROCEDURE")
            return Procedures.contains(name);
        if (kind == "TRIGGER")
            return Triggers.contains(name);
        if (kind == "EXCEPTION")
            return Exceptions.contains(name);
        return Relations.contains(name);
    }

    QSet<QString> Relations, Indexes, Constraints, Generators, Triggers, Domains, Procedures, Exceptions;
    /// "TABLE.COLUMN" of those in a key or a unique constraint, whose type the engine does not change.
    QSet<QString> KeyColumns;
    /// "TABLE.COLUMN" of the new columns whose rows still lack their default, and the info table's name when the
    /// procedures and triggers of the update have still to be written.
    QSet<QString> Unfinished;
    QHash<QString, QString> ViewSources;
    /// By table and column, the length of a text.
    QHash<QString, QHash<QString, int>> Columns;
};

/// The statements of an update, in the order in which they run.
struct CPlan {
    QStringList Structure;
    QStringList Rows;
    QStringList Changes;
    bool RunExtras = false;
};

class CPlanner {
public:
    /// `isOlder`: the database reports an older definition number, so fixed rows that it lacks are added too.
    CPlanner(const ADatabaseDef& def, const CCatalogue& has, const QStringList& handled, bool isOlder)
        : fDef(def), fHas(has), fHandled(handled), fIsOlder(isOlder) {}

    CPlan Make() {
        for (const auto& generator : fDef.Generators())
            if (!fHas.Generators.contains(generator)) {
                fPlan.Structure << "create generator " + generator;
                fPlan.Changes << "Zähler " + generator;
            }
        QStringList foreignKeys, triggers, views;
        for (const auto* def : fDef.GetPrioritySequence()) {
            const bool isNew = !fHas.Relations.contains(def->TableName);
            const bool hasNewColumns = isNew ? AddTable(*def, foreignKeys) : AddColumns(*def);
            // A row that a user has deleted from a database of this program's own number stays deleted.
            if (!isNew && fIsOlder && (def->IsLookupTable || def->HasDefaultRow))
                fPlan.Rows << DDL::FirstRowStatements(*def, true);
            if (!def->KeyGenerator.isEmpty() && !fHas.Triggers.contains(DDL::KeyTriggerName(*def))) {
                triggers << DDL::KeyTriggerStatement(*def);
                if (!isNew)
                    fPlan.Changes << "Trigger " + DDL::KeyTriggerName(*def);
            }
            if (def->HasView() && !fHandled.contains(def->MainViewName) &&
                (hasNewColumns || LacksView(*def) || ViewDiffers(*def))) {
                views << fDef.CreateViewStatement(*def);
                fPlan.Changes << "Sicht " + def->MainViewName;
            }
        }
        fPlan.Structure << foreignKeys << triggers << views;
        // Run again after any change: its triggers name the columns of their tables. An older number may come with
        // other bodies of the same procedures, which the system tables do not tell apart.
        const bool lacksExtras = LacksExtras();
        const bool extrasUnfinished = fHas.Unfinished.contains(fDef.getInfoTable());
        fPlan.RunExtras = lacksExtras || extrasUnfinished || fIsOlder || !fPlan.Structure.isEmpty();
        if (lacksExtras || extrasUnfinished)
            fPlan.Changes << "Prozeduren, Trigger und Sichten ohne eigene Tabelle";
        if (fPlan.RunExtras) {
            fPlan.Structure << QString("comment on table %1 is '%2'").arg(fDef.getInfoTable(), kUnfinished);
            fPlan.Rows << QString("comment on table %1 is null").arg(fDef.getInfoTable());
        }
        return fPlan;
    }

private:
    void AddDomain(const CFieldDef& field) {
        if (field.Domain.isEmpty() || fHas.Domains.contains(field.Domain) || fDomains.contains(field.Domain))
            return;
        fDomains << field.Domain;
        fPlan.Structure << DDL::CreateDomainStatement(field);
    }

    /// Those of a new table come with it.
    void AddIndexes(const CObjectDef& def, bool isNewTable) {
        for (const auto& index : def.Indexes) {
            const bool exists =
                index.IsConstraint ? fHas.Constraints.contains(index.Name) : fHas.Indexes.contains(index.Name);
            if (const auto sql = DDL::IndexStatement(def, index); !exists && !sql.isEmpty()) {
                fPlan.Structure << sql;
                if (!isNewTable)
                    fPlan.Changes << "Index " + index.Name;
            }
        }
    }

    bool AddTable(const CObjectDef& def, QStringList& foreignKeys) {
        for (const auto& field : def.Fields)
            AddDomain(field);
        fPlan.Structure << DDL::CreateTableStatement(def);
        fPlan.Changes << "Tabelle " + def.TableName;
        AddIndexes(def, true);
        // Only a new table: the rows of an old one may not satisfy a key that it never had.
        foreignKeys << DDL::ForeignKeyStatements(fDef, def);
        fPlan.Rows << DDL::FirstRowStatements(def);
        return true;
    }

    /// Behind the existing ones; the rows that are there take a column's fixed default.
    bool AddColumns(const CObjectDef& def) {
        const auto columns = fHas.Columns.value(def.TableName);
        bool added = false;
        for (const auto& field : def.Fields) {
            if ((!field.IsStored() && !field.IsComputed) || field.IsCustom ||
                fHandled.contains(def.TableName + '.' + field.Name))
                continue;
            if (const auto column = columns.constFind(field.Name); column != columns.constEnd()) {
                if (fHas.Unfinished.contains(def.TableName + '.' + field.Name)) {
                    FillDefault(def, field);
                    fPlan.Changes << QString("Standardwert der Spalte %1.%2").arg(def.TableName, field.Name);
                }
                // Wider only, and not through a domain, which others may share.
                if (field.Type == kFT_String && field.Domain.isEmpty() && *column > 0 && *column < field.Size &&
                    !fHas.KeyColumns.contains(def.TableName + '.' + field.Name)) {
                    fPlan.Structure << QString("alter table %1 alter %2 type %3")
                                           .arg(def.TableName, field.SqlName(), field.SqlType());
                    fPlan.Changes << QString("Spalte %1.%2 mit %3 statt %4 Zeichen")
                                         .arg(def.TableName, field.Name)
                                         .arg(field.Size)
                                         .arg(*column);
                }
                continue;
            }
            AddDomain(field);
            fPlan.Structure << QString("alter table %1 add %2").arg(def.TableName, DDL::ColumnDefinition(field));
            fPlan.Changes << QString("Spalte %1.%2").arg(def.TableName, field.Name);
            added = true;
            // The engine itself gives a required column its default. A date of today would put the day of the
            // update into records that never had one.
            if (field.IsStored() && !field.IsRequired && !field.Default.IsNull() && !field.DefaultsToToday) {
                fPlan.Structure
                    << QString("comment on column %1.%2 is '%3'").arg(def.TableName, field.SqlName(), kUnfinished);
                FillDefault(def, field);
            }
        }
        AddIndexes(def, false);
        return added;
    }

    void FillDefault(const CObjectDef& def, const CFieldDef& field) {
        fPlan.Rows << QString("update %1 set %2 = %3 where %2 is null")
                          .arg(def.TableName, field.SqlName(), DB::ToLiteral(field.Default))
                   << QString("comment on column %1.%2 is null").arg(def.TableName, field.SqlName());
    }

    /// A column whose expression the definitions have changed under the same name. A view with a column that they do
    /// not know comes from a newer program, and stays as it is.
    bool ViewDiffers(const CObjectDef& def) const {
        const auto source = fHas.ViewSources.constFind(def.MainViewName);
        if (source == fHas.ViewSources.constEnd())
            return false;
        const auto columns = fHas.Columns.value(def.MainViewName);
        for (auto column = columns.keyBegin(); column != columns.keyEnd(); ++column)
            if (!def.Fields.Find(*column))
                return false;
        return ViewColumns(*source) != ViewColumns(fDef.CreateViewStatement(def));
    }

    bool LacksView(const CObjectDef& def) const {
        if (!fHas.Relations.contains(def.MainViewName))
            return true;
        const auto columns = fHas.Columns.value(def.MainViewName);
        return std::ranges::any_of(def.Fields, [&](const auto& field) { return !columns.contains(field.Name); });
    }

    bool LacksExtras() const {
        // Only at the start of a line: those inside the texts of "execute statement" are named as they run.
        static const QRegularExpression created(
            R"(^create\s+or\s+alter\s+(procedure|trigger|view|exception)\s+(\w+)\b)",
            QRegularExpression::CaseInsensitiveOption | QRegularExpression::MultilineOption);
        for (const auto& match : created.globalMatch(fDef.ExtrasScript()))
            if (!fHas.HasExtra(match.captured(1).toUpper(), match.captured(2).toUpper()))
                return true;
        return false;
    }

    const ADatabaseDef& fDef;
    const CCatalogue& fHas;
    const QStringList& fHandled;
    const bool fIsOlder;
    QSet<QString> fDomains;
    CPlan fPlan;
};

QString UrlOf(const ADatabase& database) {
    return database.Connection().Login.getDatabaseURL();
}

/// What a database lacks, with the steps of its number.
struct CWork {
    int DefNo = 0;
    std::vector<const CSchemaStep*> Steps;
    CPlan Plan;

    bool IsEmpty() const { return Steps.empty() && Plan.Changes.isEmpty(); }
};

CWork PlanWork(ADatabase& database, const std::vector<CSchemaStep>& allSteps) {
    CWork work{.DefNo = database.getDefNo()};
    const int newDefNo = database.Def().getDefNo();
    QStringList handled;
    for (const auto& step : allSteps)
        if (step.DefNo >= work.DefNo && step.DefNo < newDefNo && (!step.Applies || step.Applies(database))) {
            work.Steps.push_back(&step);
            handled << step.Handles;
        }
    work.Plan = CPlanner(database.Def(), CCatalogue(database.Connection(), database.Def().getInfoTable()), handled,
                         work.DefNo < newDefNo)
                    .Make();
    if (work.DefNo < newDefNo) {
        work.Plan.Changes << QString("Definitionsnummer %1 statt %2").arg(newDefNo).arg(work.DefNo);
        work.Plan.Rows << QString("update %1 set F_DEF_NO = %2").arg(database.Def().getInfoTable()).arg(newDefNo);
    }
    return work;
}

/// `structureDone` says, also when it raises, whether the structure is committed.
void Run(ADatabase& database, const CWork& work, bool& structureDone) {
    auto& connection = database.Connection();
    const auto inTransaction = [&](std::function<void(ADatabase&)> CSchemaStep::*stepPart,
                                   const QStringList& statements) {
        DB::CTransaction transaction(connection);
        for (const auto* step : work.Steps)
            if (step->*stepPart)
                (step->*stepPart)(database);
        for (const auto& statement : statements)
            connection.Execute(statement);
        transaction.Commit();
    };
    // The engine lets rows be written to a new column only once the column is committed.
    inTransaction(&CSchemaStep::ChangeStructure, work.Plan.Structure);
    structureDone = true;
    if (work.Plan.RunExtras)
        connection.ExecuteScript(database.Def().ExtrasScript());
    inTransaction(&CSchemaStep::ChangeRows, work.Plan.Rows);
}

/// Where the database has the role that the workstations of a server log in with, grants it on all that the database
/// holds now, through the one script that makes its grants: else every workstation would be refused what the update
/// added. A database without the role is left without it. A failure is shown, not raised, since the update stands.
void GrantTheWorkstationsRole(TUDAC_Database& connection) {
    if (connection.SelectValue("select 1 from RDB$ROLES where RDB$ROLE_NAME = ?", kWorkstationRole).IsNull())
        return;
    const QString script = BTL::GetProgramDataPath() + "Server/Role.sql";
    try {
        connection.ExecuteScript(QString::fromUtf8(Platform::ReadFile(script)));
    } catch (const Exception& error) {
        Platform::ShowWarning(QString("Die Rolle %1 der Arbeitsplätze hat ihre Rechte an dem, was neu ist, nicht "
                                      "erhalten, und den Arbeitsplätzen wird es verweigert. Bitte führen Sie %2 als "
                                      "SYSDBA in der Datenbank %3 aus.\n\n%4")
                                  .arg(kWorkstationRole, script, connection.Login.getDatabaseURL(), error.Message()));
    }
}

/// What a check that found the database complete leaves in it: a hash of the definitions (custom fields included)
/// and of a summary of the catalogue. An opening that finds the same hash again has nothing to do, and the catalogue
/// is read only when it differs; a database changed behind the program's back (a dropped column, a dropped index, an
/// altered table, a restore) differs in the summary and gets the whole check.
class CSchemaFingerprint {
    static std::unique_ptr<QCryptographicHash> HashOfDefinitions(const ADatabaseDef& def) {
        auto hash = std::make_unique<QCryptographicHash>(QCryptographicHash::Sha256);
        hash->addData(QByteArray::number(def.getDefNo()));
        for (const auto& generator : def.Generators())
            hash->addData(generator.toUtf8());
        for (const auto* object : def.GetPrioritySequence()) {
            hash->addData(DDL::CreateTableStatement(*object).toUtf8());
            for (const auto& index : object->Indexes)
                hash->addData(DDL::IndexStatement(*object, index).toUtf8());
            if (!object->KeyGenerator.isEmpty())
                hash->addData(DDL::KeyTriggerStatement(*object).toUtf8());
            if (object->HasView())
                hash->addData(def.CreateViewStatement(*object).toUtf8());
        }
        hash->addData(def.ExtrasScript().toUtf8());
        return hash;
    }

public:
    /// In one select.
    explicit CSchemaFingerprint(ADatabase& database) {
        // Of each kind a count and sums that an object dropped and made anew, or an index or trigger made inactive,
        // change too, and of indexes and generators the latest transaction that wrote one, for one made under another
        // name in place of one dropped. The engine counts up the format of a table or view at every change of its
        // columns' types, and writes its row of the relations anew at every change of its columns or of a view's select
        // (a column renamed, an expression of the same type), which then bears the number of a later transaction; a
        // relation made anew takes a new number. So the relations stand for their columns and the domains that these
        // use; the update makes a domain only for a column that it adds. A restore writes every row anew from the first
        // transactions and numbers the formats afresh, so a restored database, whose file is of another day, gets the
        // whole check.
        const QStringList summary{
            "(select count(*) || '/' || sum(RDB$RELATION_ID) || '/' || sum(RDB$FORMAT) || '/' || "
            "max(RDB$RECORD_VERSION) from RDB$RELATIONS where RDB$SYSTEM_FLAG = 0)",
            "(select MON$CREATION_DATE from MON$DATABASE)",
            "(select count(*) || '/' || sum(coalesce(RDB$INDEX_INACTIVE, 0)) || '/' || max(RDB$RECORD_VERSION) "
            "from RDB$INDICES where coalesce(RDB$SYSTEM_FLAG, 0) = 0)",
            "(select count(*) from RDB$INDEX_SEGMENTS)",
            "(select count(*) from RDB$RELATION_CONSTRAINTS)",
            "(select count(*) || '/' || max(RDB$RECORD_VERSION) from RDB$GENERATORS where RDB$SYSTEM_FLAG = 0)",
            "(select count(*) || '/' || sum(coalesce(RDB$TRIGGER_INACTIVE, 0)) || '/' || sum(RDB$TRIGGER_TYPE) "
            "from RDB$TRIGGERS where coalesce(RDB$SYSTEM_FLAG, 0) = 0)",
            "(select count(*) || '/' || sum(RDB$PROCEDURE_ID) from RDB$PROCEDURES)",
            "(select count(*) from RDB$EXCEPTIONS)"};
        // The definitions are hashed aside while the engine reads its catalogue; they are not changed meanwhile.
        auto definitions = std::async(std::launch::async, &HashOfDefinitions, std::cref(database.Def()));
        auto rows = database.Connection().Select("select D.RDB$DESCRIPTION, I.F_DEF_NO || '/' || I.F_CUSTOM_DEF_NO, " +
                                                 summary.join(", ") + " from RDB$DATABASE D cross join " +
                                                 database.Def().getInfoTable() + " I");
        if (!rows.Next())
            return;
        fStored = rows[0].ToString();
        const auto hash = definitions.get();
        for (int column = 1; column < 2 + summary.size(); ++column)
            hash->addData(('|' + rows[column].ToString()).toUtf8());
        fCurrent = kPrefix + QString::fromLatin1(hash->result().toHex());
    }

    bool IsUnchanged() const { return !fCurrent.isEmpty() && fStored == fCurrent; }

    /// A database that refuses it (a login without the rights to its description, a lock) is checked whole the next
    /// time again, which is all that it costs.
    void Store(ADatabase& database) const {
        if (fCurrent.isEmpty() || fStored == fCurrent)
            return;
        // Never over a description that someone else has written.
        if (!fStored.isEmpty() && !fStored.startsWith(kPrefix))
            return;
        try {
            DB::CTransaction transaction(database.Connection());
            database.Connection().Execute(QString("comment on database is '%1'").arg(fCurrent));
            transaction.Commit();
        } catch (const Exception&) {
        }
    }

private:
    static constexpr char kPrefix[] = "Definitionen vollständig geprüft: ";
    QString fStored, fCurrent;
};

/// The fingerprint covers the custom columns, which the check of the format takes in.
CSchemaFingerprint CheckFormatAndFingerprint(ADatabase& database) {
    database.CheckDatabaseFormat();
    return CSchemaFingerprint(database);
}

} // namespace

QString UpgradeBackupFile(const DB::CDbLoginData& login, int defNo) {
    // The database's own machine reads the path, so it is cut as text.
    const auto& path = login.Database;
    const auto folderEnd = std::max(path.lastIndexOf('/'), path.lastIndexOf('\\')) + 1;
    auto name = path.mid(folderEnd);
    if (const auto dot = name.lastIndexOf('.'); dot > 0)
        name.truncate(dot);
    return path.left(folderEnd) + QString("%1_Definition_%2_%3.fbk")
                                      .arg(name)
                                      .arg(defNo)
                                      .arg(QDateTime::currentDateTime().toString("yyyy-MM-dd_HH-mm-ss"));
}

COpenedAside::COpenedAside(TUDAC_Database& connection, const DB::CDbLoginData& login, std::function<void()> thenRead)
    : fConnection(connection), fLogin(login) {
    connection.Disconnect();
    connection.Login = login;
    fWork = std::make_unique<DB::CWorkWithConnection>(connection, [this, &connection, thenRead = std::move(thenRead)] {
        connection.Connect();
        if (auto* database = fDatabase.get_future().get()) {
            fIsUpToDate = database->IsSchemaUpToDate();
            if (fIsUpToDate && thenRead)
                try {
                    thenRead();
                } catch (const Exception&) {
                    // What it would have read is read where the opening needs it, and fails there if it must.
                }
        }
    });
}

COpenedAside::~COpenedAside() {
    HandOver(nullptr);
}

bool COpenedAside::Suits(const DB::CDbLoginData& login) {
    return login.IsEmbedded() && QFileInfo::exists(login.Database);
}

void COpenedAside::HandOver(ADatabase* database) {
    if (!std::exchange(fIsHandedOver, true))
        fDatabase.set_value(database);
}

void COpenedAside::Check(ADatabase& database) {
    HandOver(&database);
}

void COpenedAside::Wait() {
    HandOver(nullptr);
    fWork->Wait();
}

std::optional<bool> COpenedAside::Take(const DB::CDbLoginData& login) {
    if (login != fLogin) {
        Wait();
        fConnection.Disconnect();
        return std::nullopt;
    }
    HandOver(nullptr);
    fWork->Finish();
    return fIsUpToDate;
}

void ADatabase::CheckDefNo() {
    const int found = getDefNo();
    if (found > Def().getDefNo())
        throw XNewerDatabase(QString("Die Datenbank %1 hat die Definitionsnummer %2; dieses Programm kennt nur die "
                                     "Definitionen bis zur Nummer %3. Bitte installieren Sie die neuere Version des "
                                     "Programms, mit der die Datenbank bearbeitet wurde. Die Datenbank bleibt "
                                     "unverändert.")
                                 .arg(UrlOf(*this))
                                 .arg(found)
                                 .arg(Def().getDefNo()));
}

bool ADatabase::IsSchemaUpToDate() {
    return CheckFormatAndFingerprint(*this).IsUnchanged();
}

void ADatabase::AddSchemaStep(CSchemaStep step) {
    fSchemaSteps.push_back(std::move(step));
    std::ranges::stable_sort(fSchemaSteps, {}, &CSchemaStep::DefNo);
}

CSchemaUpdate ADatabase::CheckAndUpdateSchema() {
    if (Connection().InTransaction())
        throw Exception("The schema is updated inside a transaction.");
    // The custom columns belong into the views that are made anew.
    const auto fingerprint = CheckFormatAndFingerprint(*this);
    if (fingerprint.IsUnchanged())
        return {.OldDefNo = Def().getDefNo()};
    auto work = PlanWork(*this, fSchemaSteps);
    CSchemaUpdate update{.OldDefNo = work.DefNo};
    if (work.IsEmpty()) {
        fingerprint.Store(*this);
        return update;
    }

    update.BackupFile = UpgradeBackupFile(Connection().Login, update.OldDefNo);
    try {
        // Aside until it is whole, so that an end halfway leaves no backup that looks whole, and closed to others as
        // the database is: a link under its name is replaced, never written through. The files of a server are out
        // of reach, and there the engine writes the file itself.
        const auto& login = Connection().Login;
        if (!login.IsEmbedded()) {
            DB::BackupDatabase(login, update.BackupFile);
        } else {
            Platform::CReplacement backup(update.BackupFile, Platform::CReplacement::EKind::OwnFile);
            DB::BackupDatabase(login, backup.Path());
            backup.Commit();
        }
    } catch (const Exception& error) {
        throw Exception(QString("Die Datenbank %1 muss auf den Stand dieses Programms gebracht werden und wird vorher "
                                "gesichert. Die Sicherung nach %2 ist fehlgeschlagen, und die Datenbank bleibt, wie "
                                "sie war. Bitte sorgen Sie dafür, dass in diesen Ordner geschrieben werden darf und "
                                "dort genug Platz ist. Auf einem Server darf nur sein Administrator oder der Besitzer "
                                "der Datenbank sie sichern.\n\n%3")
                            .arg(UrlOf(*this), update.BackupFile, error.Message()));
    }

    const auto changes = work.Plan.Changes;
    // Another program may bring the database up to date at the same time: it is waited for while it gets on.
    constexpr int kChecks = 20, kStillChecks = 5;
    for (int check = 1, still = 0;; ++check) {
        bool structureDone = false;
        try {
            Run(*this, work, structureDone);
            break;
        } catch (const Exception& error) {
            QThread::msleep(300);
            auto again = PlanWork(*this, fSchemaSteps);
            if (again.IsEmpty()) {
                CheckDatabaseFormat();
                return update;
            }
            still = again.Plan.Changes == work.Plan.Changes ? still + 1 : 0;
            if (still == kStillChecks || check == kChecks)
                throw Exception(
                    QString("Die Datenbank %1 ließ sich nicht auf den Stand dieses Programms bringen. %2 Die "
                            "Sicherung des alten Stands liegt in %3.\n\n%4")
                        .arg(UrlOf(*this),
                             structureDone ? "Ein Teil der Änderungen ist schon geschrieben; bitte stellen Sie die "
                                             "Sicherung wieder her, ehe Sie weiterarbeiten."
                                           : "Sie ist unverändert geblieben.",
                             update.BackupFile, error.Message()));
            work = std::move(again);
        }
    }
    update.Changes = changes;
    GrantTheWorkstationsRole(Connection());
    CheckDatabaseFormat();
    constexpr int kShown = 8;
    auto shown = changes.mid(0, kShown);
    if (changes.size() > kShown)
        shown << QString("und %1 weitere").arg(changes.size() - kShown);
    Platform::ShowInformation(QString("Die Datenbank %1 ist auf den Stand dieses Programms gebracht worden. Neu sind:\n"
                                      "- %2\n\nEine Sicherung des alten Stands liegt in %3.")
                                  .arg(UrlOf(*this), shown.join("\n- "), update.BackupFile));
    return update;
}

} // namespace RO
