#include "RO/Database.h"

#include "Platform/Events.h"
#include "RO/CustomDefs.h"
#include "RO/Engine.h"
#include "RO/SchemaUpdater.h"

#include <QScopeGuard>

#include <ranges>

namespace RO {

ADatabase::ADatabase(TUDAC_Database& connection, std::unique_ptr<ADatabaseDef> def)
    : ADatabase_DS(std::make_shared<CEngine>(*this, connection, std::move(def))) {
    Platform::Connect(&connection, &TUDAC_Database::RolledBack, this,
                      [this](std::uint64_t since) { fEngine->RolledBack(since); });
    Platform::Connect(&connection, &TUDAC_Database::Disconnecting, this, [this] { ClearCaches(); });
}

ADatabase::~ADatabase() {
    fEngine->Close();
}

TUDAC_Database& ADatabase::Connection() const {
    return fEngine->Connection();
}

const ADatabaseDef& ADatabase::Def() const {
    return fEngine->Def();
}

void ADatabase::CheckDatabaseFormat() {
    const QString& infoTable = Def().getInfoTable();
    const bool isOurs =
        !Connection().SelectValue("select 1 from RDB$RELATIONS where RDB$RELATION_NAME = ?", infoTable).IsNull();
    if (!isOurs || getDefNo() == 0)
        throw XInvalidDBFormat(QString("„%1“ ist keine Datenbank der erwarteten Art. Bitte wählen Sie eine andere.")
                                   .arg(Connection().Login.getDatabaseURL()));
    CheckDefNo();
    ClearCaches(); // The fields may get other numbers.
    ReadCustomDefs(Connection(), fEngine->Def());
    fEngine->DefinitionsChanged();
}

int ADatabase::getDefNo() {
    return Connection().SelectValue("select F_DEF_NO from " + Def().getInfoTable()).ToInt();
}

int ADatabase::getCustomDefNo() {
    return Connection().SelectValue("select F_CUSTOM_DEF_NO from " + Def().getInfoTable()).ToInt();
}

// Records

void ADatabase::SetRecordFactory(TRecordFactory factory) {
    fEngine->SetRecordFactory(factory);
}

CRecordManager* ADatabase::GetRecordManager(int classNo) {
    const CObjectDef* def = Def().Find(classNo);
    return def && def->Kind == CObjectDef::kOK_Record ? &fEngine->RecordManagerOf(classNo) : nullptr;
}

CRecordManager* ADatabase::FindRecordManager(const QString& table) {
    const CObjectDef* def = Def().FindRecordDef(table);
    return def ? &fEngine->RecordManagerOf(def->ClassNo) : nullptr;
}

CRecordPtr ADatabase::CreateRecord(int classNo, bool withDefaults) {
    return fEngine->RecordManagerOf(classNo).NewRecord(withDefaults);
}

CRecordPtr ADatabase::CreateRecord(int classNo, const CKey& key, bool withDefaults) {
    return fEngine->RecordManagerOf(classNo).NewRecord(key, withDefaults);
}

CRecordPtr ADatabase::GetRecord(int classNo, const CKey& key) {
    return fEngine->RecordManagerOf(classNo).GetRecord(key);
}

CRecordPtr ADatabase::LoadRecord(int classNo, const CKey& values, const CFieldNos& fields) {
    CRecordManager& table = fEngine->RecordManagerOf(classNo);
    const CFieldNos& matched = fields.empty() ? table.Def.SecondaryKeyFieldNos : fields;
    if (matched.empty())
        return nullptr;
    CRecordCursor cursor(table);
    cursor.Open(values, matched, {});
    return cursor.getCurrRecord();
}

void ADatabase::DeleteRecordFast(int classNo, const CKey& key) {
    fEngine->DeleteRow(fEngine->RecordManagerOf(classNo), key);
}

int ADatabase::GetRecordCount(int classNo, const QString& condition, DB::TParams params) {
    return fEngine->RecordManagerOf(classNo).GetRecordCount(condition, params);
}

CContainerPtr ADatabase::CreateContainer(int classNo) {
    return fEngine->NewContainer(classNo, {});
}

CContainerPtr ADatabase::GetContainer(int classNo, const CKey& ownerKey) {
    const CObjectDef& def = Def().getItem(classNo);
    const CObjectDef& itemDef = Def().getItem(def.RecordClassNo);
    if (ownerKey.size() != def.KeyFieldNos.size())
        throw EListError(QString("Der Suchschlüssel passt nicht zur Tabelle %1.").arg(def.TableName));
    CKey key;
    for (const int field : def.KeyFieldNos)
        key.push_back(ToFieldValue(ownerKey[key.size()], itemDef.Fields[field].Type, itemDef.Fields[field].Size));

    // Through the owner where there is one, so that both ways lead to the same container.
    for (const CReferenceDef& toOwner : itemDef.References) {
        if (!IsOutgoing(toOwner) || toOwner.KeyFieldNos != def.KeyFieldNos)
            continue;
        CRecordPtr owner = key.size() == 1 ? fEngine->HeldRecord(toOwner.TargetClassNo, key) : nullptr;
        if (!owner || !owner->getIsNew())
            owner = LoadRecord(toOwner.TargetClassNo, key, TargetFieldsOf(Def(), toOwner));
        if (!owner)
            return nullptr;
        if (std::ranges::count(owner->Def().References, classNo, &CReferenceDef::TargetClassNo) > 0)
            return fEngine->Reread(owner->GetContainer(classNo));
    }
    const CContainerPtr held = fEngine->HeldContainer(classNo, key);
    return held ? fEngine->Reread(held) : fEngine->NewContainer(classNo, key);
}

void ADatabase::AllowRemoving() {
    Connection().Execute("execute block as begin rdb$set_context('USER_TRANSACTION', 'REMOVING', 1); end");
}

void ADatabase::ClearDatabaseContent() {
    CTransaction transaction(*this);
    AllowRemoving();
    for (const CObjectDef* def : Def().GetPrioritySequence() | std::views::reverse) {
        const CRecordManager& table = fEngine->RecordManagerOf(def->ClassNo);
        QString sql = "delete from " + table.Name + " where 1 = 1";
        std::vector<Variant> keys;
        for (const auto& row : def->FirstRows) {
            sql += " and " + table.NamesOf({row.front().first}) + " <> ?";
            keys.push_back(row.front().second);
        }
        Connection().ExecuteWith(sql, keys);
    }
    transaction.Commit();
    ClearCaches();
}

std::int64_t ADatabase::IncGenerator(int generator, std::int64_t step) {
    const CEngine::COwnWrites ownWrites(*fEngine);
    return Connection().IncGenerator(GeneratorName(generator), step);
}

void ADatabase::SetGeneratorValue(int generator, std::int64_t value) {
    Connection().SetGeneratorValue(GeneratorName(generator), value);
}

std::int64_t ADatabase::GetGeneratorValue(int generator) {
    return Connection().IncGenerator(GeneratorName(generator), 0);
}

QString ADatabase::UpdateStamps(const QString& table, const QStringList& alreadySet) {
    const CObjectDef* def = Def().FindRecordDef(table);
    const QString assignments =
        def ? fEngine->RecordManagerOf(def->ClassNo).UpdateStamps(AuditInfo, alreadySet) : QString();
    return assignments.isEmpty() ? assignments : ", " + assignments;
}

void ADatabase::Stamp(const QString& table, bool isNew, const std::function<bool(const QString& column)>& isSet,
                      const std::function<void(const QString& column, const Variant& value)>& set) {
    const CObjectDef* def = Def().FindRecordDef(table);
    if (!def)
        return;
    fEngine->RecordManagerOf(def->ClassNo)
        .Stamp(
            isNew, AuditInfo, [&](int fieldNo) { return isSet(def->Fields[fieldNo].Name); },
            [&](int fieldNo, Variant value) { set(def->Fields[fieldNo].Name, value); });
}

void ADatabase::ExecSQL(const QString& sql) {
    const auto invalidate = qScopeGuard([this] { InvalidateAll(); });
    Connection().ExecuteWith(sql, {});
}

void ADatabase::ExecuteScript(const QStringList& lines) {
    const auto invalidate = qScopeGuard([this] { InvalidateAll(); }); // Also after a failure: part of it may have run.
    Connection().ExecuteScript(lines.join('\n'));
}

void ADatabase::InvalidateAll() {
    fEngine->EndEpoch();
    for (int classNo = 0; classNo < Def().getCount(); ++classNo)
        InvalidateDS(classNo);
}

QString ADatabase::GeneratorName(int generator) const {
    const QString name = Def().Generators().value(generator);
    if (name.isEmpty())
        throw EDatabaseError(QString("Es gibt keinen Zähler mit der Nummer %1.").arg(generator));
    return name;
}

} // namespace RO
