#pragma once

#include "BTL/FormCreator.h"
#include "Base/Forms/Base_DLG.h"

class QMenu;
class QTableWidget;

namespace KW {
class AModule;
class ATester;
class CDevice;
} // namespace KW

namespace Ui {
class SC_LST_Tester;
}

/// The modules of test equipment that the loaded add-ins bring, and the instruments and devices that their detection
/// finds. The instruments become the items of the multimeter menu.
class TSC_LST_Tester : public TBase_DLG {
    Q_OBJECT
public:
    explicit TSC_LST_Tester(QObject* owner = nullptr);
    ~TSC_LST_Tester() override;

    // Each answers the number of instruments and devices that the last detection has found.
    /// The modules page.
    int ShowModules(QMenu* multimeterMenu);
    /// 0 without showing anything when not forced and no add-in detects.
    int ExecuteDetection(QMenu* multimeterMenu, bool force, bool show);
    int Run(bool detect, bool pcMode, QMenu* multimeterMenu);
    int Execute(bool detect, bool pcMode, QMenu* multimeterMenu, bool show);

    void UpdateControls() override;

protected:
    void FormActivate() override;

private:
    void Prepare();
    void Detect();
    void AddRow(QTableWidget* grid, const QStringList& texts);
    void ResetTesterGrid();
    void RebuildMultimeterMenu();
    /// Null on a device's row or an empty grid.
    KW::ATester* CurrentTester() const;
    KW::AModule* CurrentModule() const;
    void ShowMultimeter();

    std::unique_ptr<Ui::SC_LST_Tester> fUi;
    bool fCancel = false;
    bool fDetectOnActivate = false;
    QPointer<QMenu> fMultimeterMenu;
    int fDeviceCount = 0;
    int fTesterCount = 0;
    /// By row.
    std::vector<KW::AModule*> fModules;
    std::vector<KW::CDevice*> fFound;
};

extern BTL::GAuto_FormCreator<TSC_LST_Tester> gSC_LST_Tester;
