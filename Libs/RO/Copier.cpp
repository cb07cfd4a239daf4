#include "RO/Copier.h"

#include "BTL/Controls/ProgressDialog.h"
#include "Platform/Exception.h"
#include "Platform/MessageBox.h"
#include "RO/RecordManager.h"

#include <QScopeGuard>

#include <ranges>

namespace RO {
namespace {

constexpr char kArchiveId[] = "ARCHIVE_ID";
constexpr char kArchiveTime[] = "ARCHIVE_INS_TIMESTAMP";

bool IsDefaultRow(const ARecord& record) {
    return record.Def().HasDefaultRow && record.GetId() == -1;
}

/// Whether the record's key means the same in every database.
bool KeepsKey(const ARecord& record) {
    const CObjectDef& def = record.Def();
    return IsDefaultRow(record) || (def.KeyGenerator.isEmpty() && def.KeyField().ReferenceNo < 0);
}

bool IsReferenceField(const CObjectDef& def, int field) {
    return std::ranges::any_of(def.References, [&](const CReferenceDef& reference) {
        return IsOutgoing(reference) && std::ranges::count(reference.KeyFieldNos, field) > 0;
    });
}

CRecordPtr TargetOf(ARecord& record, const CReferenceDef& reference) {
    return static_cast<ARecord*>(record.getObject(reference.No).get());
}

/// Whether the container's rows go when their owner is deleted, unlike a device's reports, say.
bool IsPartOfOwner(const ADatabaseDef& definitions, const CObjectDef& container) {
    return std::ranges::any_of(definitions.getItem(container.RecordClassNo).References, [&](const CReferenceDef& back) {
        return back.Kind == CReferenceDef::kRK_Owner && back.KeyFieldNos == container.KeyFieldNos;
    });
}

/// Raises for a class without records of its own.
CRecordManager& RecordsOf(ADatabase& database, int classNo) {
    if (CRecordManager* records = database.GetRecordManager(classNo))
        return *records;
    throw EListError(QString("Die Datensatzklasse %1 hat keine Datensätze, die kopiert werden könnten.").arg(classNo));
}

} // namespace

ADbToDbDataCopier::ADbToDbDataCopier(ADatabase& source, ADatabase& destination, int classNo, QString condition,
                                     QString sorting, bool overwrite)
    : fSource(source),
      fDestination(destination),
      fClassNo(classNo),
      fCondition(std::move(condition)),
      fSorting(std::move(sorting)),
      fOverwrite(overwrite) {}

ADbToDbDataCopier::~ADbToDbDataCopier() = default;

ADbToDbDataCopier::TRecordId ADbToDbDataCopier::IdOf(const ARecord& record) {
    const CIdentity identity(record.getClassNo(), record.GetKey());
    return {identity.ClassNo, identity.Id, identity.Text};
}

void ADbToDbDataCopier::Execute() {
    try {
        const int copied = Copy();
        if (Flags.ShowResult)
            Platform::ShowInformation(QString("%1 von %2 wurden kopiert.")
                                          .arg(copied)
                                          .arg(fSource.Def().getItem(fClassNo).DisplayLabelPlural));
    } catch (const EAbort&) {
        throw;
    } catch (const std::exception& error) {
        if (Flags.ShowErrors)
            Platform::ShowError(QString("Das Kopieren ist fehlgeschlagen. Es wurde nichts geändert.\n%1")
                                    .arg(Platform::MessageOf(error)));
        throw;
    }
}

int ADbToDbDataCopier::Copy() {
    if (&fSource.Connection() == &fDestination.Connection() ||
        fSource.Connection().Login.getDatabaseURL() == fDestination.Connection().Login.getDatabaseURL())
        throw EDatabaseError("Quelle und Ziel sind dieselbe Datenbank. Bitte wählen Sie ein anderes Ziel.");
    auto onFailure = qScopeGuard([&] { Finish(false); });
    CTransaction transaction(fDestination);
    DoPrepare();

    // Known beforehand, since one may be reached through another before its turn.
    CRecordCursor cursor(RecordsOf(fSource, fClassNo));
    for (cursor.Open(fCondition); !cursor.getEof2(); cursor.Next())
        fMainRecords.insert(IdOf(*cursor.getCurrRecord()));

    std::unique_ptr<BTL::CProgressDialog> progress;
    if (Flags.ShowProgress) {
        progress = std::make_unique<BTL::CProgressDialog>();
        progress->Prepare(int(fMainRecords.size()), true, Flags.AllowCancel, "Kopieren",
                          fSource.Def().getItem(fClassNo).DisplayLabelPlural);
        progress->Start();
    }
    int done = 0;
    for (cursor.Open(fCondition, fSorting); !cursor.getEof2(); cursor.Next()) {
        if (progress)
            progress->setPosition(done); // Raises `EAbort` once the user has cancelled.
        if (OnProgress && !OnProgress(done, cursor.CountRecords()))
            throw EAbort();
        ++done;
        const CRecordPtr source = cursor.getCurrRecord();
        const CRecordPtr destination = DoCopyMainRecord(*source);
        for (; !fWaiting.empty(); fWaiting.pop_front())
            DoCopyRecord(*fWaiting.front());
        DoAfterCopyMainRecord(*source, destination.get());
    }
    BeforeCommit();
    transaction.Commit();
    onFailure.dismiss();
    progress.reset();
    Finish(true);
    return done;
}

void ADbToDbDataCopier::DoPrepare() {
    fCopies.clear();
    fClaimed.clear();
    fMainRecords.clear();
    fUnsaved.clear();
    fWaiting.clear();
}

CRecordPtr ADbToDbDataCopier::DoCopyMainRecord(ARecord& source) {
    return CopyOnce(source);
}

CRecordPtr ADbToDbDataCopier::DoCopyRecord(ARecord& source) {
    return CopyOnce(source);
}

CRecordPtr ADbToDbDataCopier::CopyOnce(ARecord& source) {
    const TRecordId id = IdOf(source);
    if (const auto unsaved = fUnsaved.find(id); unsaved != fUnsaved.end())
        return unsaved->second;
    if (const auto copy = fCopies.find(id); copy != fCopies.end())
        return copy->second.empty() ? nullptr : fDestination.GetRecord(source.getClassNo(), copy->second);

    CRecordPtr destination = FindTwinDstRecord(source);
    // Codes and default rows are the destination's own.
    const bool staysAsItIs = destination && (KeepsKey(source) || !Completes());
    if (!destination)
        destination = DoCreateDstRecord(source);
    if (destination && !staysAsItIs) {
        fUnsaved[id] = destination;
        if (!DoCopyRecordData(source, *destination)) {
            destination->Refresh();
            destination = nullptr;
        }
        fUnsaved.erase(id);
    }
    fCopies[id] = destination ? destination->GetKey() : CKey();
    if (destination)
        fClaimed.insert(IdOf(*destination));
    DoAfterCopyRecord(source, destination.get());
    return destination;
}

bool ADbToDbDataCopier::DoAfterCopyMainRecord(ARecord&, ARecord* destination) {
    return destination != nullptr;
}

bool ADbToDbDataCopier::DoAfterCopyRecord(ARecord&, ARecord* destination) {
    return destination != nullptr;
}

CRecordPtr ADbToDbDataCopier::DoCreateDstRecord(ARecord& source) {
    return KeepsKey(source) ? fDestination.CreateRecord(source.getClassNo(), source.GetKey(), true)
                            : fDestination.CreateRecord(source.getClassNo());
}

bool ADbToDbDataCopier::DoCopyRecordData(ARecord& source, ARecord& destination) {
    if (!DoCopyFields(source, destination) || !DoCopyReferences(source, destination))
        return false;
    destination.Save();
    return true;
}

bool ADbToDbDataCopier::Takes(const ARecord& destination, int field) const {
    return destination.getIsNew() || Replaces(destination, field);
}

bool ADbToDbDataCopier::DoCopyFields(ARecord& source, ARecord& destination) {
    const CObjectDef& def = source.Def();
    for (const CFieldDef& field : def.Fields) {
        if (!field.IsStored() || field.IsBookkeeping || std::ranges::count(def.KeyFieldNos, field.No) > 0 ||
            IsReferenceField(def, field.No))
            continue;
        // By name, since the two databases may have different custom columns.
        if (const int target = destination.Def().Fields.GetFieldNo(field.Name);
            target >= 0 && Takes(destination, target))
            destination.SetValue_(target, source.GetValue_(field.No));
    }
    return true;
}

bool ADbToDbDataCopier::DoCopyReferences(ARecord& source, ARecord& destination) {
    for (const CReferenceDef& reference : source.Def().References)
        if (IsOutgoing(reference) && !DoCopyReference(source, destination, reference) &&
            std::ranges::any_of(reference.KeyFieldNos,
                                [&](int field) { return source.Def().Fields[field].IsRequired; }))
            return false;
    destination.Save();
    fUnsaved.erase(IdOf(source));
    fCopies[IdOf(source)] = destination.GetKey();
    fClaimed.insert(IdOf(destination));

    for (const CReferenceDef& reference : source.Def().References)
        if (reference.Kind == CReferenceDef::kRK_Container || reference.Kind == CReferenceDef::kRK_Twin)
            DoCopyReference(source, destination, reference);
    return true;
}

bool ADbToDbDataCopier::DoCopyReference(ARecord& source, ARecord& destination, const CReferenceDef& reference) {
    return IsOutgoing(reference) ? CopyTarget(source, destination, reference) : CopyOwned(source, reference);
}

bool ADbToDbDataCopier::CopyTarget(ARecord& source, ARecord& destination, const CReferenceDef& reference) {
    if (!Takes(destination, reference.KeyFieldNos.front()))
        return true;
    CKey values = source.GetValues(reference.KeyFieldNos);
    if (const CRecordPtr target = TargetOf(source, reference)) {
        const CRecordPtr copy = DoCopyRecord(*target);
        if (!copy)
            return false;
        values = copy->GetValues(TargetFieldsOf(fSource.Def(), reference));
    } else if (const CObjectDef* def = fSource.Def().Find(reference.TargetClassNo);
               def && !def->KeyGenerator.isEmpty() && values.front().ToInt64() > 0) {
        // The key of a deleted row could be that of a stranger here. Null would say that there never was one.
        values.front() = -1;
    }
    for (std::size_t i = 0; i < values.size(); ++i)
        destination.SetValue_(reference.KeyFieldNos[i], values[i]);
    return true;
}

bool ADbToDbDataCopier::CopyOwned(ARecord& source, const CReferenceDef& reference) {
    const UTL::GAutoPtr<AObject> object = source.getObject(reference.No);
    std::vector<CRecordPtr> owned;
    if (auto* record = dynamic_cast<ARecord*>(object.get()))
        owned.emplace_back(record);
    else if (object && (IsMain(source) || IsPartOfOwner(fSource.Def(), object->Def())))
        owned = static_cast<AContainer&>(*object).Items();

    bool isComplete = true;
    for (const CRecordPtr& record : owned) {
        if (fUnsaved.empty())
            isComplete &= static_cast<bool>(DoCopyRecord(*record));
        else
            fWaiting.push_back(record);
    }
    return isComplete;
}

bool ADbToDbDataCopier::IsMain(const ARecord& source) const {
    return fMainRecords.contains(IdOf(source));
}

std::optional<Variant> ADbToDbDataCopier::TranslatedValue(ARecord& source, int field) {
    for (const CReferenceDef& reference : source.Def().References | std::views::filter(IsOutgoing)) {
        const auto position = std::ranges::find(reference.KeyFieldNos, field);
        const CRecordPtr target = position == reference.KeyFieldNos.end() ? nullptr : TargetOf(source, reference);
        if (!target)
            continue;
        const auto copy = fCopies.find(IdOf(*target));
        const CRecordPtr twin = copy == fCopies.end() ? FindTwinDstRecord(*target) : CopyOnce(*target);
        if (!twin)
            return std::nullopt;
        return twin->GetValue_(TargetFieldsOf(fSource.Def(), reference)[position - reference.KeyFieldNos.begin()]);
    }
    return source.GetValue_(field);
}

CRecordPtr ADbToDbDataCopier::FindTwinDstRecord(ARecord& source) {
    const CObjectDef& def = source.Def();
    if (const auto copy = fCopies.find(IdOf(source)); copy != fCopies.end() && !copy->second.empty())
        return fDestination.GetRecord(def.ClassNo, copy->second);
    if (KeepsKey(source))
        return fDestination.GetRecord(def.ClassNo, source.GetKey());

    const CFieldNos& fields = def.KeyGenerator.isEmpty() ? def.KeyFieldNos : def.SecondaryKeyFieldNos;
    CKey values;
    for (const int field : fields) {
        std::optional<Variant> value = TranslatedValue(source, field);
        if (!value)
            return nullptr;
        values.push_back(std::move(*value));
    }
    return fields.empty() ? nullptr : FindFreeRecord(def.ClassNo, values, fields);
}

CRecordPtr ADbToDbDataCopier::FindFreeRecord(int classNo, const CKey& values, const CFieldNos& fields) {
    CRecordCursor cursor(RecordsOf(fDestination, classNo));
    for (cursor.Open(values, fields, {}); !cursor.getEof2(); cursor.Next())
        if (const CRecordPtr record = cursor.getCurrRecord();
            !fClaimed.contains(IdOf(*record)) && !IsDefaultRow(*record))
            return record;
    return nullptr;
}

bool ADbToDbDataCopier::WasCopied(int classNo, TID id) const {
    const auto copy = fCopies.find({classNo, id, {}});
    return copy != fCopies.end() && !copy->second.empty();
}

void ADbToDbDataCopier::BeforeCommit() {}

bool ADbToDbDataCopier::Replaces(const ARecord&, int) const {
    return fOverwrite;
}

bool ADbToDbDataCopier::Completes() const {
    return fOverwrite;
}

void ADbToDbDataCopier::Finish(bool) {}

CDbToDbDataComplementaryCopier::CDbToDbDataComplementaryCopier(ADatabase& source, ADatabase& destination, int classNo,
                                                               QString condition, QString sorting)
    : ADbToDbDataCopier(source, destination, classNo, std::move(condition), std::move(sorting), false) {}

bool CDbToDbDataComplementaryCopier::Replaces(const ARecord& twin, int field) const {
    const Variant value = twin.GetValue_(field);
    return value.IsNull() || (value.IsText() && value.ToString().isEmpty());
}

bool CDbToDbDataComplementaryCopier::Completes() const {
    return true;
}

CDbToDbArchivist::CDbToDbArchivist(ADatabase& source, ADatabase& destination, int classNo, QString condition,
                                   QString sorting)
    : ADbToDbDataCopier(source, destination, classNo, std::move(condition), std::move(sorting), true) {}

void CDbToDbArchivist::DoPrepare() {
    ADbToDbDataCopier::DoPrepare();
    fArchived.clear();
}

bool CDbToDbArchivist::DoAfterCopyMainRecord(ARecord& source, ARecord* destination) {
    if (destination && !IsDefaultRow(source))
        fArchived.push_back(source.GetKey());
    return destination != nullptr;
}

bool CDbToDbArchivist::DoAfterCopyRecord(ARecord& source, ARecord* destination) {
    if (destination && destination->Def().Fields.Find(kArchiveId) && destination->Get(kArchiveId).IsNull() &&
        !KeepsKey(source) && !source.Def().KeyGenerator.isEmpty()) {
        destination->Set(kArchiveId, source.GetId());
        destination->Set(kArchiveTime, TDateTime::Now());
        destination->Save();
    }
    return destination != nullptr;
}

CRecordPtr CDbToDbArchivist::FindTwinDstRecord(ARecord& source) {
    const CObjectDef& def = fDestination.Def().getItem(source.getClassNo());
    const int field = def.Fields.GetFieldNo(kArchiveId);
    if (field < 0 || KeepsKey(source) || def.KeyGenerator.isEmpty())
        return ADbToDbDataCopier::FindTwinDstRecord(source);
    if (CRecordPtr archived = fDestination.LoadRecord(def.ClassNo, source.GetId(), {field}))
        return archived;
    // The copy of another record is never overwritten just because it looks alike, unless both cannot be there.
    const CRecordPtr alike = ADbToDbDataCopier::FindTwinDstRecord(source);
    const bool isUnique = std::ranges::any_of(def.Indexes, [&](const CIndexDef& index) {
        return index.IsUnique && !index.IsModelOnly && index.FieldNos == def.SecondaryKeyFieldNos;
    });
    return alike && (isUnique || alike->GetValue_(field).IsNull()) ? alike : nullptr;
}

void CDbToDbArchivist::BeforeCommit() {
    if (!RemovesFromSource)
        return;
    // Deleted now, so that a refusal undoes the copy; committed only after the archive has been.
    fRemoval.emplace(fSource);
    fSource.AllowRemoving();
    const auto isCopied = [&](const std::pair<int, TID>& record) { return WasCopied(record.first, record.second); };
    for (const CKey& key : fArchived) {
        const CRecordPtr record = fSource.GetRecord(fClassNo, key);
        if (record && std::ranges::all_of(record->ValidateUnreferenced(true), [&](const CValidation& dependants) {
                return std::ranges::all_of(dependants.Records, isCopied);
            }))
            record->Delete();
    }
}

void CDbToDbArchivist::Finish(bool committed) {
    const auto endRemoval = qScopeGuard([&] { fRemoval.reset(); });
    if (fRemoval && committed)
        fRemoval->Commit();
}

} // namespace RO
