#pragma once

#include "vx/Replication/ReplicationLists.h"

/// The data module of the receivers of replicated data.
class TVX_ReplicationClient_DB : public TBase_DB {
    Q_OBJECT
public:
    explicit TVX_ReplicationClient_DB(QObject* owner = nullptr);
};

/// The branch installations and devices that replication serves.
class TVX_ReplicationClient_LST : public TVX_ReplicationBase_LST {
    Q_OBJECT
public:
    explicit TVX_ReplicationClient_LST(QObject* owner = nullptr);
};

/// One client: its name, which names its files too, its branch, group, user and type.
class TVX_ReplicationClient_DLG : public TBase_DbDLG_PageControl {
    Q_OBJECT
public:
    explicit TVX_ReplicationClient_DLG(QObject* owner = nullptr);

protected:
    /// A name that cannot stand as a file name is refused.
    void DoBeforeCommit() override;
};

extern BTL::GAuto_FormCreator<TVX_ReplicationClient_DB> gVX_ReplicationClient_DB;
extern BTL::GAuto_FormCreator<TVX_ReplicationClient_LST> gVX_ReplicationClient_LST;
extern BTL::GAuto_FormCreator<TVX_ReplicationClient_DLG> gVX_ReplicationClient_DLG;
