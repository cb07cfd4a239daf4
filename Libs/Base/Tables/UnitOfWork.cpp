#include "Base/Tables/UnitOfWork.h"

#include "Platform/Events.h"

namespace VX {
namespace {

std::vector<CUnitOfWork*> gUnits;

} // namespace

CUnitOfWork::CUnitOfWork(TUDAC_Database& database, const QString& label) : fDatabase(database), fLabel(label) {
    for (CUnitOfWork* unit : gUnits) {
        if (&unit->fDatabase == &database && unit->fTransaction && unit->fTransaction->IsOpen())
            fOuter.push_back(unit);
    }
    fOuterStepsAside = !label.isEmpty() && !fOuter.empty() && fOuter.size() == database.TransactionDepth() &&
                       !fOuter.front()->HasWritten();
    if (fOuterStepsAside)
        fOuter.front()->fTransaction->Commit();
    Begin();
    gUnits.push_back(this);
}

CUnitOfWork::~CUnitOfWork() {
    std::erase(gUnits, this);
    if (fCommitted && !fOuterStepsAside && !fOuter.empty()) {
        CUnitOfWork& outer = *fOuter.back();
        std::ranges::move(fAtEnd, std::back_inserter(outer.fAtEnd));
        outer.fGuests << fGuests;
        if (!fLabel.isEmpty() && !outer.fGuests.contains(fLabel))
            outer.fGuests << fLabel;
        return;
    }
    Platform::Guard([this] { End(); });
    for (const auto& work : fAtEnd)
        Platform::Guard([&] { work(fCommitted); });
}

void CUnitOfWork::Begin() {
    fTransaction.emplace(fDatabase);
    fCleanCount = fDatabase.ChangeCount();
}

void CUnitOfWork::End() {
    if (!fCommitted && fTransaction)
        fTransaction->Rollback();
    for (CUnitOfWork* unit : fOuter) {
        if (fOuterStepsAside)
            unit->Begin();
        else if (unit->fCleanCount == fCleanCount) // It had written nothing before, and so it has not now.
            unit->fCleanCount = fDatabase.ChangeCount();
    }
}

void CUnitOfWork::Commit() {
    if (fTransaction)
        fTransaction->Commit();
    fCommitted = true;
}

bool CUnitOfWork::HasWritten() const {
    return fDatabase.ChangeCount() != fCleanCount;
}

void CUnitOfWork::SetClean() {
    fCleanCount = fDatabase.ChangeCount();
}

bool CUnitOfWork::CanRenew() const {
    return !HasWritten() && !(fTransaction && fTransaction->IsSavepoint());
}

void CUnitOfWork::Renew() {
    if (!CanRenew())
        return;
    fTransaction.reset();
    fCleanCount = fDatabase.ChangeCount();
    Begin();
}

void CUnitOfWork::AtEnd(std::function<void(bool)> work) {
    fAtEnd.push_back(std::move(work));
}

} // namespace VX
