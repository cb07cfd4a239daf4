#pragma once

#include "AddIn/Host/Link.h"

#include <memory>

namespace RO {
class ADbToDbDataCopier;
class ARecord;
struct CReferenceDef;
} // namespace RO

namespace KW {

class _CRoDatabase;

/// A copy of records between two databases of an add-in, in which the add-in takes part: each step of the engine goes
/// to the add-in's hook, whose default comes back here for the engine's own step.
class _CRoDbToDbDataCopier : public ALink {
public:
    /// The engine's own versions of the steps that the add-in is given.
    class ASteps;

    _CRoDbToDbDataCopier(CAddIn* addIn, AW::AProxy* partner);
    ~_CRoDbToDbDataCopier() override;

    static void RegisterExportFunktions(CFunctionExportMap& map);

    /// Raises before a successful "Init".
    ASteps& Steps() const;
    /// The add-in's hook, or null.
    template <class Signature>
    Signature* FindHook(const GFunction<Signature>& hook) const {
        return FindInAddIn(hook);
    }

private:
    std::unique_ptr<RO::ADbToDbDataCopier> fCopier;
    ASteps* fSteps = nullptr;
};

} // namespace KW
