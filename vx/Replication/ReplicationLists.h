#pragma once

#include "BTL/FormCreator.h"
#include "Base/Forms/Base_DbDLG.h"
#include "Base/Forms/Base_DbLST.h"
#include "Base/Tables/Base_DB.h"
#include "Base/Texts.h"

class TCTL_DBLookupCombo;
class TCTL_DBMemo;

/// The common list of the replication management: its tables menu leads to the other three lists.
class TVX_ReplicationBase_LST : public TBase_DbLST {
    Q_OBJECT
public:
    TVX_ReplicationBase_LST(QObject* owner, const CDBFormInitData& init);
};

namespace VX {
/// The items of a replication list's tables menu that close it and open one of the other replication lists.
void AddReplicationListLinks(TBase_DbLST& list);
/// The hints of the replication dialogs on the buttons of a lookup.
void SetReplicationLookupHints(TCTL_DBLookupCombo* combo);
/// Whether the field's text can name the files of a replication. Else the user is told why: blanks alone as no name
/// at all, a character that no file name may hold by the text `refusal` with the name.
bool NamesFiles(const TField& name, EIDS refusal);
} // namespace VX

/// The data module of the log of the replication runs.
class TVX_ReplicationLog_DB : public TBase_DB {
    Q_OBJECT
public:
    explicit TVX_ReplicationLog_DB(QObject* owner = nullptr);
};

/// The runs, with the log text of the current one below them for those who may read it.
class TVX_ReplicationLog_LST : public TVX_ReplicationBase_LST {
    Q_OBJECT
public:
    explicit TVX_ReplicationLog_LST(QObject* owner = nullptr);

protected:
    void FormShow() override;

private:
    TCTL_DBMemo* fRLog;
};

/// One run of the replication.
class TVX_ReplicationLog_DLG : public TBase_DbDLG_PageControl {
    Q_OBJECT
public:
    explicit TVX_ReplicationLog_DLG(QObject* owner = nullptr);

protected:
    void FormShow() override;

private:
    QWidget* fLogPage;
};

extern BTL::GAuto_FormCreator<TVX_ReplicationLog_DB> gVX_ReplicationLog_DB;
extern BTL::GAuto_FormCreator<TVX_ReplicationLog_LST> gVX_ReplicationLog_LST;
extern BTL::GAuto_FormCreator<TVX_ReplicationLog_DLG> gVX_ReplicationLog_DLG;
