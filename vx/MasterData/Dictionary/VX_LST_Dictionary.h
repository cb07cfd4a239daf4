#pragma once

#include "BTL/FormCreator.h"
#include "Base/Forms/Base_DbLST.h"

/// The dictionary, which is edited in place and exchanged through text files.
class TVX_LST_Dictionary : public TBase_DbLST {
    Q_OBJECT

public:
    explicit TVX_LST_Dictionary(QObject* owner = nullptr);
    void UpdateControls() override;

protected:
    /// Stores the row that is being edited; when that fails, the list stays open.
    void FormCloseQuery(bool& canClose) override;

private:
    QAction* FMenu_AsciiImport;
    QAction* FMenu_AsciiExport;
};

extern BTL::GAuto_FormCreator<TVX_LST_Dictionary> gVX_LST_Dictionary;
