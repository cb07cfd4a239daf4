#pragma once

#include "Base/Forms/Base_DbLST.h"

#include <functional>

class TDM_ATable;

/// The list window of a data module of the add-in. It names itself after its module and tells who asks when it is
/// shown and hidden as a chooser; it reads its rows again each time it is shown.
class TBase_DBList : public TBase_DbLST {
    Q_OBJECT
public:
    TBase_DBList(TDM_ATable* dataModule, int helpContext);

    TDM_ATable* TableModule() const { return fTableModule; }
    void UpdateControls() override;

    /// When the list shows, and when it hides, as a chooser.
    std::function<void()> OnListShow;
    std::function<void()> OnListHide;

protected:
    void FormShow() override;
    void FormHide() override;

private:
    TDM_ATable* fTableModule;
};
