#pragma once

#include "BTL/FormCreator.h"
#include "Data/DataSet.h"
#include "tools/zelmor/Base_Forms.h"

namespace Ui {
class ZLM_UserRights_DLG;
}
class TZLM_UserRights_BDM;

/// Users, user groups and the rights of each group per module and class. One opening is one transaction on the
/// admin database: OK stores the rights and commits everything, "Abbrechen" undoes everything.
class TZLM_UserRights_DLG : public TZLM_Base_DLG {
    Q_OBJECT
public:
    explicit TZLM_UserRights_DLG(QObject* owner = nullptr);
    ~TZLM_UserRights_DLG() override;

    /// True when closed with OK.
    bool Execute(TZLM_UserRights_BDM& dataModule);

    void UpdateClasses();
    void UpdateRights();

private:
    void fPageControlChange();
    void SetUpPage(bool users);

    const std::unique_ptr<Ui::ZLM_UserRights_DLG> fUi;
    TZLM_UserRights_BDM* fDataModule = nullptr;
    TDataSource fDS_User{this};
    TDataSource fDS_Group{this};
    TDataSource fDs_Right{this};
};

extern BTL::GAuto_FormCreator<TZLM_UserRights_DLG> gTZLM_UserRights_DLG;
