#include "RO/Engine.h"

#include "Platform/Secrets.h"
#include "RO/Validator.h"

#include <QFile>

#include <ranges>

namespace RO {
namespace {

[[noreturn]] void RaiseWrongKeyFile(const QString& file) {
    throw EDatabaseError(QString("Die gespeicherten Datenbank-Kennwörter können nicht gelesen werden, weil die "
                                 "Schlüsseldatei „%1“ fehlt oder nicht passt. Bitte kopieren Sie sie von dem "
                                 "Arbeitsplatz, an dem die Kennwörter eingegeben wurden.")
                             .arg(file));
}

} // namespace

CIdentity::CIdentity(int classNo, const CKey& key) : ClassNo(classNo) {
    if (key.size() == 1 && !key.front().IsText()) {
        Id = key.front().ToInt64();
        return;
    }
    for (const Variant& value : key)
        Text += value.ToString() + QChar(0);
}

std::size_t CEngine::CHash::operator()(const CIdentity& identity) const {
    return qHashMulti(0, identity.ClassNo, identity.Id, identity.Text);
}

CEngine::COwnWrites::COwnWrites(CEngine& engine) : fEngine(engine) {
    engine.Epoch();
    ++engine.fOwnWrites;
}

CEngine::COwnWrites::~COwnWrites() {
    if (--fEngine.fOwnWrites == 0)
        fEngine.fChangeCount = fEngine.fConnection->ChangeCount();
}

CEngine::CEngine(ADatabase& database, TUDAC_Database& connection, std::unique_ptr<ADatabaseDef> def)
    : fDatabase(&database), fConnection(&connection), fDef(std::move(def)), fManagers(fDef->getCount()) {}

ADatabase& CEngine::Database() const {
    if (!fDatabase || !fConnection)
        throw EDatabaseError("Die Datenbank ist nicht mehr geöffnet.");
    return *fDatabase;
}

TUDAC_Database& CEngine::Connection() const {
    Database();
    return *fConnection;
}

AManager& CEngine::ManagerOf(int classNo) {
    const CObjectDef& def = fDef->getItem(classNo);
    std::unique_ptr<AManager>& manager = fManagers[classNo];
    if (!manager && def.Kind == CObjectDef::kOK_Record)
        manager = std::make_unique<CRecordManager>(*this, *fDef, def);
    else if (!manager)
        manager = std::make_unique<CContainerManager>(*this, def, RecordManagerOf(def.RecordClassNo));
    return *manager;
}

CRecordManager& CEngine::RecordManagerOf(int classNo) {
    return static_cast<CRecordManager&>(ManagerOf(fDef->getItem(classNo).RecordClassNo));
}

std::vector<CRecordManager*> CEngine::RecordManagers() const {
    std::vector<CRecordManager*> managers;
    for (const auto& manager : fManagers)
        if (manager && manager->IsRecordManager())
            managers.push_back(static_cast<CRecordManager*>(manager.get()));
    return managers;
}

void CEngine::Close() {
    std::vector<CRecordPtr> records;
    for (AObject* object : fObjects | std::views::values)
        records.emplace_back(dynamic_cast<ARecord*>(object));
    for (const CRecordPtr& record : records)
        if (record)
            record->fLinks.clear(); // Linked records may hold each other.
    fDatabase = nullptr;
}

void CEngine::ResetObjects() {
    std::vector<UTL::GAutoPtr<AObject>> objects;
    for (AObject* object : fObjects | std::views::values)
        objects.emplace_back(object);
    for (const auto& object : objects)
        object->Reset();
    EndEpoch();
    for (CRecordManager* table : RecordManagers())
        table->LookupReadAt.reset();
}

void CEngine::DefinitionsChanged() {
    for (CRecordManager* table : RecordManagers())
        table->Prepare(*fDef);
    ResetObjects();
}

std::uint64_t CEngine::Epoch() {
    if (const std::uint64_t count = Connection().ChangeCount(); fOwnWrites == 0 && count != fChangeCount) {
        fChangeCount = count;
        EndEpoch();
    }
    return fEpoch;
}

void CEngine::RolledBack(std::uint64_t changeCount) {
    while (!fInserts.empty() && fInserts.rbegin()->first > changeCount)
        fInserts.rbegin()->second->UndoInsert();
    EndEpoch();
    for (CRecordManager* table : RecordManagers())
        if (table->WriteCount > 0)
            ++table->WriteCount;
}

void CEngine::Register(AObject& object, const CKey& key, bool displace) {
    Unregister(object);
    if (HasNull(key))
        return;
    object.fIdentity = CIdentity(object.getClassNo(), key);
    if (const auto [entry, isFirst] = fObjects.try_emplace(object.fIdentity, &object); !isFirst && displace)
        entry->second = &object;
}

void CEngine::Unregister(AObject& object) {
    if (object.fIdentity.ClassNo == kNoClass)
        return;
    if (const auto entry = fObjects.find(object.fIdentity); entry != fObjects.end() && entry->second == &object)
        fObjects.erase(entry);
    object.fIdentity = {};
}

AObject* CEngine::Held(int classNo, const CKey& key) const {
    const auto entry = fObjects.find(CIdentity(classNo, key));
    return entry == fObjects.end() ? nullptr : entry->second;
}

ARecord* CEngine::HeldRecord(int classNo, const CKey& key) const {
    return dynamic_cast<ARecord*>(Held(classNo, key));
}

AContainer* CEngine::HeldContainer(int classNo, const CKey& key) const {
    return dynamic_cast<AContainer*>(Held(classNo, key));
}

CRecordPtr CEngine::MakeRecord(CRecordManager& table) {
    if (fRecordFactory)
        if (ARecord* typed = fRecordFactory(*this, table.Def))
            return typed;
    return new ARecord(*this, table.Def);
}

CContainerPtr CEngine::NewContainer(int classNo, const CKey& key) {
    const CObjectDef& def = fDef->getItem(classNo);
    if (def.Kind == CObjectDef::kOK_Record)
        throw EDatabaseError(QString("Die Klasse %1 ist keine Liste von Datensätzen.").arg(classNo));
    CContainerPtr container = new AContainer(*this, def);
    if (!key.empty())
        container->SetKey(key);
    return container;
}

CContainerPtr CEngine::Reread(CContainerPtr container) {
    container->MarkStale();
    return container;
}

CRecordPtr CEngine::ReadRecord(CRecordManager& table, const CKey& key) {
    auto rows = Connection().SelectWith(table.SelectByKey, key);
    return Adopt(table, key, rows.Next() ? std::optional(rows.Row()) : std::nullopt);
}

QHash<QString, CRow> CEngine::ReadRows(CRecordManager& table, const std::vector<Variant>& keys) {
    if (table.Def.KeyFieldNos.size() != 1 || keys.empty() || std::ssize(keys) > kRowsAtOnce)
        throw EListError(QString("Die Zeilen der Tabelle %1 lassen sich so nicht lesen.").arg(table.Def.TableName));
    CRow params(keys.begin(), keys.end());
    if (params.size() > 1)
        params.resize(kRowsAtOnce, params.front());
    QStringList marks;
    for (std::size_t mark = 0; mark < params.size(); ++mark)
        marks << "?";
    const int keyField = table.Def.KeyFieldNos.front();
    QHash<QString, CRow> found;
    for (auto rows = Connection().SelectWith(
             table.Select(table.NamesOf({keyField}) + (params.size() > 1 ? " in (" + marks.join(", ") + ')' : " = ?")),
             params);
         rows.Next();) {
        CRow row = rows.Row();
        const QString key = row[keyField].ToString();
        found.insert(key, std::move(row));
    }
    return found;
}

CRecordPtr CEngine::Adopt(CRecordManager& table, const CKey& key, std::optional<CRow> row) {
    if (row)
        return Adopt(table, std::move(*row));
    if (ARecord* gone = HeldRecord(table.Def.ClassNo, key))
        gone->MarkStale();
    return nullptr;
}

CRecordPtr CEngine::Adopt(CRecordManager& table, CRow row) {
    const CKey key = ValuesOf(row, table.Def.KeyFieldNos);
    CRecordPtr record = HeldRecord(table.Def.ClassNo, key);
    // A new record that was given the key of an existing row is not that row.
    if (!record || record->fState == ARecord::kNew) {
        record = MakeRecord(table);
        Register(*record, key, true);
    }
    record->fState = ARecord::kStored;
    record->fStored = std::move(row);
    record->fEpoch = Epoch();
    return record;
}

void CEngine::DeleteRow(CRecordManager& table, const CKey& key) {
    CheckDeletable(table.Def, key);
    try {
        Connection().ExecuteWith("delete from " + table.Name + " where " + table.KeyCondition, key);
    } catch (const DB::XDatabase& error) {
        ExplainDeleteError(*this, table, key, error);
        throw;
    }
    ++table.WriteCount;
    EndEpoch(); // Owned rows have gone with it.
}

void CEngine::NoteInsert(ARecord& record) {
    ForgetInsert(record);
    if (!Connection().InTransaction())
        return;
    record.fInsertedAt = Connection().ChangeCount();
    fInserts[record.fInsertedAt] = &record;
}

void CEngine::ForgetInsert(ARecord& record) {
    if (record.fInsertedAt != 0)
        fInserts.erase(std::exchange(record.fInsertedAt, 0));
}

void CEngine::NoteWrite(const ARecord& record, const CRow* before, const CRow& after) {
    CRecordManager& table = record.fTable;
    ++table.WriteCount;
    for (const CObjectDef* def : table.Containers) {
        const CKey key = ValuesOf(after, def->KeyFieldNos);
        const CKey oldKey = before ? ValuesOf(*before, def->KeyFieldNos) : key;
        const int itemNo = def->ItemNoFieldNo;
        if (before && key == oldKey && (itemNo < 0 || (*before)[itemNo] == after[itemNo]))
            continue;
        for (const CKey* ownerKey : {&oldKey, &key}) {
            const AContainer* container = HeldContainer(def->ClassNo, *ownerKey);
            if (container && !container->fSaving && !container->fAdded.contains(&record))
                container->MarkStale();
        }
    }
    if (!before)
        return;
    // The database passes a change of fields that other rows repeat on to those rows.
    for (const auto& [def, reference] : table.Referrers) {
        const CFieldNos& fields = TargetFieldsOf(*fDef, *reference);
        if (fields != table.Def.KeyFieldNos && ValuesOf(*before, fields) != ValuesOf(after, fields))
            EndEpoch();
    }
}

Variant CEngine::Encipher(const CFieldDef& field, const Variant& value) const {
    if (field.IsHashed && !value.IsNull())
        return Platform::HashedPassword(value.ToString());
    if (!field.IsSecret || value.ToString().isEmpty())
        return value;
    // A second key would make what the other workstations have stored unreadable to this one, and the reverse.
    if (!QFile::exists(KeyFile()) && HoldsSecrets())
        RaiseWrongKeyFile(KeyFile());
    return Platform::EncryptSecret(value.ToString(), KeyFile());
}

Variant CEngine::Decipher(const CFieldDef& field, const Variant& value) const {
    if (!field.IsSecret || value.ToString().isEmpty())
        return value;
    const std::optional<QString> secret = Platform::DecryptSecret(value.ToString(), KeyFile());
    if (!secret)
        RaiseWrongKeyFile(KeyFile());
    return *secret;
}

QString CEngine::KeyFile() const {
    return Database().SecretKeyFile.isEmpty() ? Platform::DefaultKeyFile() : Database().SecretKeyFile;
}

bool CEngine::HoldsSecrets() const {
    for (const CObjectDef* def : fDef->GetPrioritySequence())
        for (const CFieldDef& field : def->Fields)
            if (field.IsSecret && Database().GetRecordCount(def->ClassNo, DB::QuoteName(field.Name) + " <> ''") > 0)
                return true;
    return false;
}

CSaveUnit::CSaveUnit(CEngine& engine, bool needsTransaction) : fOwnWrites(engine) {
    if (needsTransaction)
        fTransaction.emplace(engine.Connection());
}

CSaveUnit::~CSaveUnit() {
    fTransaction.reset();
    for (const auto& undo : fUndo | std::views::reverse)
        undo();
}

void CSaveUnit::OnFailure(std::function<void()> undo) {
    fUndo.push_back(std::move(undo));
}

void CSaveUnit::Commit() {
    if (fTransaction)
        fTransaction->Commit();
    fUndo.clear();
}

} // namespace RO
