#pragma once

#include "BTL/FormCreator.h"
#include "Base/Forms/Base_DLG.h"
#include "Base/Options/Options.h"

namespace Ui {
class VX_DLG_Options;
}

/// Lets the user change the program's options and the database's number generators.
class TVX_DLG_Options : public TBase_DLG {
    Q_OBJECT
public:
    TVX_DLG_Options();
    ~TVX_DLG_Options() override;

    /// True when the user has confirmed; the options are then changed and saved. Generators change at once.
    bool Execute(VX::COptions& options);

    void UpdateControls() override;
    QTabWidget* PageControl() const override;

private:
    /// One way of marking records; its controls are named after it.
    struct CMark {
        QString Name;
        QColor VX::COptions::*FontColor;
        QColor VX::COptions::*BrushColor;
    };

    void DoHelp() override;
    /// Calls `exchange(control, option)` for the options that a control holds as they are.
    template <class Exchange>
    void ExchangeValues(Exchange exchange);
    void DataToDialog();
    void DialogToData();
    void FPageControlChange();
    void ConnectGenerator(QPushButton* button, const QString& generator, int helpContext);
    void ChooseColor(QColor& color);

    const std::unique_ptr<Ui::VX_DLG_Options> fUi;
    VX::COptions fEdited;
    std::vector<CMark> fMarks;
    /// The last page that is open to every user.
    int fLastPageIndex = 0;
};

extern BTL::GAuto_FormCreator<TVX_DLG_Options> gVX_DLG_Options;
