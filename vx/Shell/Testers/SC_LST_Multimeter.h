#pragma once

#include "BTL/FormCreator.h"
#include "Base/Forms/Base_DLG.h"

namespace BTL {
class CGridCellSearch;
}
namespace KW {
class ATester;
}

namespace Ui {
class SC_LST_Multimeter;
}

/// The single measurements of a found instrument, outside a test sequence. A function that the instrument does not
/// offer now is shown, but cannot be chosen or measured. Ctrl+F searches the functions, F3 searches again.
class TSC_LST_Multimeter : public TBase_DLG {
    Q_OBJECT
public:
    explicit TSC_LST_Multimeter(QObject* owner = nullptr);
    ~TSC_LST_Multimeter() override;

    /// True when the window was closed with "Beenden".
    bool Execute(KW::ATester* tester);
    void UpdateControls() override;

private:
    QString FunctionOf(int row) const;
    bool IsAvailable(int row) const;
    /// Measures the current row's function, when it is available.
    void Measure();

    std::unique_ptr<Ui::SC_LST_Multimeter> fUi;
    KW::ATester* fTester = nullptr;
    std::unique_ptr<BTL::CGridCellSearch> fGridSearch;
};

extern BTL::GAuto_FormCreator<TSC_LST_Multimeter> gSC_LST_Multimeter;
