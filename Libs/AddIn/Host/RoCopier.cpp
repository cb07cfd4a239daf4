#include "AddIn/Host/RoCopier.h"

#include "AddIn/Host/AddIn.h"
#include "AddIn/Host/RoDatabase.h"
#include "AddIn/Host/RoRecord.h"
#include "AddIn/Interface/Functions/Cursor.h"
#include "RO/Copier.h"

namespace KW {

namespace F = Fn::CRoDbToDbDataCopier;

class _CRoDbToDbDataCopier::ASteps {
public:
    virtual ~ASteps() = default;

    virtual RO::CRecordPtr OwnCopyRecord(RO::ARecord& source, bool main) = 0;
    virtual bool OwnAfterCopyRecord(RO::ARecord& source, RO::ARecord* destination) = 0;
    virtual bool OwnCopyFields(RO::ARecord& source, RO::ARecord& destination) = 0;
    virtual bool OwnCopyReferences(RO::ARecord& source, RO::ARecord& destination) = 0;
    virtual bool OwnCopyReference(RO::ARecord& source, RO::ARecord& destination, int reference) = 0;
    virtual RO::CRecordPtr OwnFindTwinDstRecord(RO::ARecord& source) = 0;
    virtual void OwnBeforeCommit() = 0;

    _CRoDatabase* Source = nullptr;
    _CRoDatabase* Destination = nullptr;
};

namespace {

using L = _CRoDbToDbDataCopier;

/// An engine copier of one kind whose steps go to the add-in. A hook that the add-in lacks is the engine's own step.
template <class Kind>
class GRoDbToDbDataCopier final : public Kind, public L::ASteps {
public:
    template <class... Args>
    GRoDbToDbDataCopier(L& link, _CRoDatabase& source, _CRoDatabase& destination, Args&&... args)
        : Kind(source.Database(), destination.Database(), std::forward<Args>(args)...), fLink(link) {
        Source = &source;
        Destination = &destination;
    }

    RO::CRecordPtr DoCopyMainRecord(RO::ARecord& source) override { return CopyRecord(source, true); }
    RO::CRecordPtr DoCopyRecord(RO::ARecord& source) override { return CopyRecord(source, false); }
    bool DoAfterCopyRecord(RO::ARecord& source, RO::ARecord* destination) override {
        return Hook(
            F::Hook::DoAfterCopyRecord, [&] { return OwnAfterCopyRecord(source, destination); }, In(source),
            Out(destination));
    }
    bool DoCopyFields(RO::ARecord& source, RO::ARecord& destination) override {
        return Hook(
            F::Hook::DoCopyFields, [&] { return OwnCopyFields(source, destination); }, In(source), Out(&destination));
    }
    bool DoCopyReferences(RO::ARecord& source, RO::ARecord& destination) override {
        return Hook(
            F::Hook::DoCopyReferences, [&] { return OwnCopyReferences(source, destination); }, In(source),
            Out(&destination));
    }
    bool DoCopyReference(RO::ARecord& source, RO::ARecord& destination, const RO::CReferenceDef& reference) override {
        return Hook(
            F::Hook::DoCopyReference, [&] { return Kind::DoCopyReference(source, destination, reference); }, In(source),
            Out(&destination), reference.No);
    }
    void BeforeCommit() override {
        Hook(F::Hook::BeforeCommit, [&] { OwnBeforeCommit(); });
    }

    RO::CRecordPtr OwnCopyRecord(RO::ARecord& source, bool main) override {
        return main ? Kind::DoCopyMainRecord(source) : Kind::DoCopyRecord(source);
    }
    bool OwnAfterCopyRecord(RO::ARecord& source, RO::ARecord* destination) override {
        return Kind::DoAfterCopyRecord(source, destination);
    }
    bool OwnCopyFields(RO::ARecord& source, RO::ARecord& destination) override {
        return Kind::DoCopyFields(source, destination);
    }
    bool OwnCopyReferences(RO::ARecord& source, RO::ARecord& destination) override {
        return Kind::DoCopyReferences(source, destination);
    }
    bool OwnCopyReference(RO::ARecord& source, RO::ARecord& destination, int reference) override {
        const auto& references = source.Def().References;
        if (reference < 0 || reference >= std::ssize(references))
            throw Exception(QString("%1 hat keinen Verweis %2.").arg(source.Def().TableName).arg(reference));
        return Kind::DoCopyReference(source, destination, references[reference]);
    }
    RO::CRecordPtr OwnFindTwinDstRecord(RO::ARecord& source) override { return Kind::FindTwinDstRecord(source); }
    void OwnBeforeCommit() override { Kind::BeforeCommit(); }

private:
    AW::AProxy* In(RO::ARecord& record) { return Source->AddRecord(&record); }
    AW::AProxy* Out(RO::ARecord* record) { return Destination->AddRecord(record); }

    RO::CRecordPtr CopyRecord(RO::ARecord& source, bool main) {
        const auto hook = fLink.FindHook(F::Hook::DoCopyRecord);
        if (!hook)
            return OwnCopyRecord(source, main);
        AW::AProxy* const partner = fLink.GetAW_Object();
        ALink* copied = fLink.GetKW_AddIn()->Enter([&] { return hook(partner, In(source), main); });
        return copied ? RO::CRecordPtr(&_CRoRecord::RecordOf(copied)) : nullptr;
    }

    template <class Signature, class Own, class... Args>
    auto Hook(const GFunction<Signature>& function, Own&& own, Args... args) {
        const auto hook = fLink.FindHook(function);
        if (!hook)
            return own();
        AW::AProxy* const partner = fLink.GetAW_Object();
        return fLink.GetKW_AddIn()->Enter([&] { return hook(partner, args...); });
    }

    L& fLink;
};

RO::ARecord* RecordOrNull(ALink* link) {
    return link ? &_CRoRecord::RecordOf(link) : nullptr;
}

_CRoDatabase& DatabaseOf(ALink* link) {
    auto* database = dynamic_cast<_CRoDatabase*>(link);
    if (!database)
        throw Exception("Eine Kopie braucht zwei Datenbanken des AddIns.");
    return *database;
}

} // namespace

L::_CRoDbToDbDataCopier(CAddIn* addIn, AW::AProxy* partner) : ALink(addIn, partner) {
    CreatePartner(F::kClass);
}

L::~_CRoDbToDbDataCopier() = default;

L::ASteps& L::Steps() const {
    if (!fSteps)
        throw Exception("Die Kopie ist noch nicht eingerichtet.");
    return *fSteps;
}

void L::RegisterExportFunktions(CFunctionExportMap& map) {
    AddLinkPair<L>(map, F::kClass);
    map.Add(F::Init, Guarded<[](L& l, ALink* source, ALink* destination, int classNo, const QString& condition,
                                const QString& sorting, const BTL::CProgressShowFlags& flags, int mode) {
                if (l.fCopier)
                    return false;
                _CRoDatabase& from = DatabaseOf(source);
                _CRoDatabase& to = DatabaseOf(destination);
                const auto use = [&](auto* copier) {
                    copier->Flags = flags;
                    l.fCopier.reset(copier);
                    l.fSteps = copier;
                    return copier;
                };
                if (mode == 0 || mode == 1)
                    use(new GRoDbToDbDataCopier<RO::CDbToDbDataCopier>(l, from, to, classNo, condition, sorting,
                                                                       mode == 1));
                else if (mode == 2)
                    use(new GRoDbToDbDataCopier<RO::CDbToDbDataComplementaryCopier>(l, from, to, classNo, condition,
                                                                                    sorting));
                else if (mode == 3 || mode == 4)
                    use(new GRoDbToDbDataCopier<RO::CDbToDbArchivist>(l, from, to, classNo, condition, sorting))
                        ->RemovesFromSource = mode == 4;
                return true;
            }>);
    map.Add(F::Execute, GuardedDb<[](L& l) {
                if (!l.fCopier)
                    return false;
                l.fCopier->Execute();
                return true;
            }>);
    map.Add(F::DoCopyRecord, Unguarded<[](L& l, ALink* source, bool main) {
                return l.Steps().Destination->AddRecord(
                    l.Steps().OwnCopyRecord(_CRoRecord::RecordOf(source), main).get());
            }>);
    map.Add(F::DoAfterCopyRecord, Unguarded<[](L& l, ALink* source, ALink* destination) {
                return l.Steps().OwnAfterCopyRecord(_CRoRecord::RecordOf(source), RecordOrNull(destination));
            }>);
    map.Add(F::DoCopyFields, Unguarded<[](L& l, ALink* source, ALink* destination) {
                return l.Steps().OwnCopyFields(_CRoRecord::RecordOf(source), _CRoRecord::RecordOf(destination));
            }>);
    map.Add(F::DoCopyReferences, Unguarded<[](L& l, ALink* source, ALink* destination) {
                return l.Steps().OwnCopyReferences(_CRoRecord::RecordOf(source), _CRoRecord::RecordOf(destination));
            }>);
    map.Add(F::DoCopyReference, Unguarded<[](L& l, ALink* source, ALink* destination, int reference) {
                return l.Steps().OwnCopyReference(_CRoRecord::RecordOf(source), _CRoRecord::RecordOf(destination),
                                                  reference);
            }>);
    map.Add(F::FindTwinDstRecord, Unguarded<[](L& l, ALink* source) {
                return l.Steps().Destination->AddRecord(
                    l.Steps().OwnFindTwinDstRecord(_CRoRecord::RecordOf(source)).get());
            }>);
    map.Add(F::BeforeCommit, Unguarded<[](L& l) { l.Steps().OwnBeforeCommit(); }>);
}

} // namespace KW
