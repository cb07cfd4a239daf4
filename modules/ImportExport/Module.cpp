#include "modules/ImportExport/Module.h"

#include "BTL/Scopes.h"
#include "Base/Forms/Base_DLG.h"
#include "Base/Services/StdTransfer.h"
#include "ui_IE_DLG_StdTransfer.h"

#include <QPushButton>

namespace IE {
namespace {

/// Asks which transfer the user wants, and stays open until it has been carried out or the user gives up.
class TIE_DLG_StdTransfer : public TBase_DLG {
public:
    explicit TIE_DLG_StdTransfer(QObject* owner = nullptr) : TBase_DLG(owner) {
        SetupContent(fUi);
        FBtnOK->setText("&Weiter...");
    }

protected:
    void DoOK() override {
        bool done = false;
        {
            const BTL::CHideForm hidden(this);
            done = fUi.fRB_Import->isChecked()      ? VX::StdImport()
                   : fUi.fRB_ExportAll->isChecked() ? VX::StdExportAll()
                                                    : VX::StdExportCatalog();
        }
        if (done)
            TBase_DLG::DoOK();
    }

private:
    Ui::IE_DLG_StdTransfer fUi;
};

/// No other dialog of the module is defined.
class CModule : public MP::AModule {
public:
    void ExecDialog(int dialog, TForm* owner) override {
        if (dialog != kMD_StdTransfer)
            return;
        const BTL::CHideForm hidden(owner);
        Platform::Create<TIE_DLG_StdTransfer>()->ShowModal();
    }
};

} // namespace

std::unique_ptr<MP::AModule> CreateModule() {
    return std::make_unique<CModule>();
}

} // namespace IE
