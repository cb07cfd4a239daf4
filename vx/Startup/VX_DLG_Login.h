#pragma once

#include "BTL/FormCreator.h"
#include "Base/Forms/Base_DLG.h"

namespace Ui {
class VX_DLG_Login;
}
namespace VX {
class CDBOptions;
}

/// Lets the user choose the data database and try the connection.
class TVX_DLG_Login : public TBase_DLG {
    Q_OBJECT
public:
    TVX_DLG_Login();
    ~TVX_DLG_Login() override;

    /// True when the user has confirmed; only then the options hold the entries.
    bool Execute(VX::CDBOptions& options);

private:
    void DialogToData(VX::CDBOptions& options) const;
    void ChoosePath();
    void CheckBranchChange();
    void TestConnection();

    const std::unique_ptr<Ui::VX_DLG_Login> fUi;
    /// Only during `Execute`.
    VX::CDBOptions* fOptions = nullptr;
};

extern BTL::GAuto_FormCreator<TVX_DLG_Login> gVX_DLG_Login;
