#pragma once

#include "vx/Replication/ReplicationLists.h"

/// The data module of the replication schedules. It puts the texts of the states that the replication engine sets
/// into the database once.
class TVX_ReplicationSchedule_DB : public TBase_DB {
    Q_OBJECT
public:
    explicit TVX_ReplicationSchedule_DB(QObject* owner = nullptr);
};

/// The schedules, each a client with its settings and its export filter.
class TVX_ReplicationSchedule_LST : public TVX_ReplicationBase_LST {
    Q_OBJECT
public:
    explicit TVX_ReplicationSchedule_LST(QObject* owner = nullptr);
};

/// One schedule. Only who may set the state of a schedule can choose it here.
class TVX_ReplicationSchedule_DLG : public TBase_DbDLG_PageControl {
    Q_OBJECT
public:
    explicit TVX_ReplicationSchedule_DLG(QObject* owner = nullptr);

protected:
    void FormShow() override;
    /// Client settings of another client type than the client's are refused.
    void DoBeforeCommit() override;

private:
    TCTL_DBLookupCombo* fStatus;
};

extern BTL::GAuto_FormCreator<TVX_ReplicationSchedule_DB> gVX_ReplicationSchedule_DB;
extern BTL::GAuto_FormCreator<TVX_ReplicationSchedule_LST> gVX_ReplicationSchedule_LST;
extern BTL::GAuto_FormCreator<TVX_ReplicationSchedule_DLG> gVX_ReplicationSchedule_DLG;
