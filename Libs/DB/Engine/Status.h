#pragma once

#include "DB/Database.h"

#include <firebird/Interface.h>

namespace DB {

/// An `XDatabase` with all that the engine has reported.
class XEngine : public XDatabase {
public:
    explicit XEngine(Firebird::IStatus* status);

    /// Whether the code is anywhere in the report.
    bool Has(int code) const;
    const QString& EngineText() const { return fEngineText; }

private:
    struct CReport;
    explicit XEngine(const CReport& report);

    std::vector<int> fCodes;
    QString fEngineText;
};

/// The status argument of the client's calls. It turns their failures into `XEngine`.
class CStatus : public Firebird::BaseStatusWrapper<CStatus> {
public:
    CStatus();
    CStatus(const CStatus&) = delete;
    ~CStatus() { dispose(); }

    /// Whether any call has found the connection gone.
    bool ConnectionLost() const { return fConnectionLost; }

    static void checkException(CStatus* status) {
        if (status->dirty && (status->getState() & STATE_ERRORS))
            status->Raise();
    }

private:
    [[noreturn]] void Raise();

    bool fConnectionLost = false;
};

/// Gives back a reference to one of the client's objects.
struct CRelease {
    void operator()(Firebird::IReferenceCounted* object) const { object->release(); }
};

template <class Interface>
using GRef = std::unique_ptr<Interface, CRelease>;

/// Runs a call that frees the object when it succeeds, such as a commit.
template <class Interface>
void EndWith(GRef<Interface>& object, void (Interface::*end)(CStatus*), CStatus& status) {
    (object.get()->*end)(&status);
    static_cast<void>(object.release());
}

/// The client's entry point; the embedded engine is set up by then.
Firebird::IMaster& Master();

} // namespace DB
