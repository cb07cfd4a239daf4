#pragma once

#include "AddIn/Host/Service.h"

namespace VX {

/// The main program's service for the host's side of the add-in interface.
class CKW_Service final : public KW::AService {
public:
    static void Init();

    RO::ADatabase* GetRoDB() override;
    TUDAC_Database* GetDatabase() override;
    RO::ADatabase* GetAdminRoDB() override;
    TBase_DB* GetDB(KW::ETableDialog table) override;
    TBase_Form* GetDLG(KW::EDialog dialog) override;
    bool IsListDLG(KW::EDialog dialog) override;
    TDataSet* GetConflictDataSet(int which) override;
    void SetCurrCustID(DB::TID customer) override;
    QString GenDevNo(DB::TID customer) override;
    QString GenReportNo(DB::TID device) override;
    int GetBasicStandard(DB::TID standard) override;
    QString GetCardo() override;
    bool IsStartDialogHidden() override;
    void HideStartDLG() override;
    void ShowStartDLG() override;
    void ExecuteSupportDLG() override;
    void ExecuteInfoDLG() override;
    void ExecuteLogoDLG() override;
    bool ExecuteOptionsDLG() override;
    void ExecuteAddInsDLG() override;
    void ExecuteTesterAddInsDLG() override;
    int ExecuteTesterDetection(bool show) override;
    bool ExecuteMultimeterDLG(KW::ATester* tester) override;
};

} // namespace VX
