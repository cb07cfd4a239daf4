#pragma once

#include "AddIn/Host/Link.h"
#include "AddIn/Host/Transaction.h"
#include "AddIn/Interface/Functions/RoDatabase.h"
#include "RO/Record.h"
#include "VXRO/Classes.h"

#include <array>
#include <map>

namespace RO {
class ADatabase;
}

namespace KW {

class _ARoObject;
class _CRoObjectDef;

/// An add-in's road to the object-relational engine: on the host's connection, or on a private one after a login.
/// Each engine object that it hands out gets one link for the link's life, so that the add-in meets it as one object,
/// and of the add-in's own class for it where the add-in has one.
class _CRoDatabase : public ALink {
public:
    _CRoDatabase(CAddIn* addIn, AW::AProxy* partner);
    /// Rolls back what the add-in has left open.
    ~_CRoDatabase() override;

    static void RegisterExportFunktions(CFunctionExportMap& map);

    TUDAC_Database& Connection() const { return *fConnection; }
    RO::ADatabase& Database() const { return *fDatabase; }
    /// Of the add-in's version of the interface; 0 when it does not say.
    int GetVersion() const;
    int GetAddInDBDefNo() const;

    /// The add-in's object for an engine object; null for null.
    AW::AProxy* AddObject(RO::AObject* object);
    AW::AProxy* AddRecord(RO::ARecord* record) { return AddObject(record); }
    AW::AProxy* AddContainer(RO::AContainer* container) { return AddObject(container); }
    /// A link that ends tells the database link.
    void Forget(const RO::AObject& object) { fObjects.erase(&object); }
    /// Raises for a class that the definitions do not have.
    AW::AProxy* GetObjectDef(int classNo, bool mainView);

    bool Login(const AW::CRoLoginData& login);
    bool OpenLoginDialog(const AW::CRoLoginData& login, bool flag);
    bool StartTransaction() { return fTransaction.Start(Connection()); }
    bool Commit() { return fTransaction.Commit(); }
    bool Rollback() { return fTransaction.Rollback(); }
    bool GetInTransaction() const { return fTransaction.IsOpen(); }
    void GetPrioritySequence(const int*& first, int& count);
    bool Validate(AW::CRoValidationData& data);

private:
    struct CPrivateConnection;

    /// Raises unless the class has a table.
    int Checked(int classNo) const;
    void UsePrivateConnection(std::unique_ptr<CPrivateConnection> connection);
    _ARoObject* NewLinkFor(RO::AObject& object);

    /// The connections that this link has opened, the one in use last. Those before it stay open while links of
    /// their definitions may be held.
    std::vector<std::unique_ptr<CPrivateConnection>> fPrivateConnections;
    TUDAC_Database* fConnection;
    RO::ADatabase* fDatabase;
    CAddInTransaction fTransaction;
    /// Owns the links; each takes itself out as it ends.
    std::map<const RO::AObject*, _ARoObject*> fObjects;
    /// Of the tables and of the main views, by class number.
    std::array<std::array<std::unique_ptr<_CRoObjectDef>, VXRO::kClassCount>, 2> fDefs;
    std::vector<int> fPrioritySequence;
    bool fHasPrioritySequence = false;
};

} // namespace KW
