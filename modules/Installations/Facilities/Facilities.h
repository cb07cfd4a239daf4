#pragma once

#include "BTL/FormCreator.h"
#include "Base/Forms/Base_DbDLG.h"
#include "Base/Forms/Base_DbLST.h"
#include "Base/Tables/Base_DB.h"

namespace Ui {
class EI_DLG_Facility;
}

/// The electrical installations of the customers. A new one is numbered by the options, among its customer's.
class TDB_EI_Facility : public TBase_DB_CustOwner {
    Q_OBJECT
public:
    explicit TDB_EI_Facility(QObject* owner);

    /// The trees of the dialog's installation.
    TCTL_Query* const FTrees;
};

/// The list of the installations, with their due dates marked.
class TEI_LST_Facility : public TBase_DbLST_CustOwner {
    Q_OBJECT
public:
    explicit TEI_LST_Facility(QObject* owner);
};

/// The dialog of one installation.
class TEI_DLG_Facility : public TBase_DbDLG_PageControl {
    Q_OBJECT
public:
    explicit TEI_DLG_Facility(QObject* owner);
    ~TEI_DLG_Facility() override;

private:
    std::unique_ptr<Ui::EI_DLG_Facility> fUi;
};

extern BTL::GAuto_FormCreator<TDB_EI_Facility> gDB_EI_Facility;
extern BTL::GAuto_FormCreator<TEI_LST_Facility> gEI_LST_Facility;
extern BTL::GAuto_FormCreator<TEI_DLG_Facility> gEI_DLG_Facility;
