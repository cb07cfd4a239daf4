#pragma once

#include "BTL/FormCreator.h"
#include "tools/zelmor/Base_Forms.h"

class QListWidget;
namespace RO {
class ADatabase;
}

/// The tables of the application database, and from the chosen one to its field definitions, its custom fields and
/// its data.
class TZLM_TableManager_DLG : public TZLM_Base_Form {
    Q_OBJECT
public:
    explicit TZLM_TableManager_DLG(QObject* owner = nullptr);

    void Execute(RO::ADatabase& database);

protected:
    /// Escape closes, as "Schließen" does.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void FillTables();
    /// -1 when none is chosen.
    int SelectedObjectNo() const;
    void UpdateCustomFieldsButton();
    void OpenFields(bool custom);

    RO::ADatabase* fDatabase = nullptr;
    QListWidget* fLB_Tables;
    QPushButton* fBtn_Fields;
    QPushButton* fBtn_CustomFields;
    QPushButton* fBtn_Data;
};

extern BTL::GAuto_FormCreator<TZLM_TableManager_DLG> gTZLM_TableManager_DLG;
