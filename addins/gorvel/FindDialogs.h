#pragma once

#include "AddIn/Interface/Numbers.h"
#include "Platform/Form.h"

#include <memory>
#include <vector>

class QButtonGroup;

namespace Ui {
class DLG_FindBase;
}

namespace Gorvel {

class AFind_Base;

/// What one find dialog is: its list, its number fields and the settings in which it remembers the last search.
struct CFindRow {
    const char* Name;
    const char* Caption;
    int HelpContext;
    KW::ETableDialog Table;
    /// The columns whose labels complete the number choice; none for a dialog without one.
    std::vector<const char*> NumberFields;
    /// The column whose label becomes the edit's, or null to keep the designed one.
    const char* LabelField = nullptr;
    /// The edit's own label where it is not the designed one.
    const char* Label = nullptr;
    /// The heading of the choice between opening and testing what is found; null where it is always opened.
    const char* FoundCaption = nullptr;
    const char* TextKey = nullptr;
    const char* NumberKey = nullptr;
    std::unique_ptr<AFind_Base> (*CreateExecutor)() = nullptr;
    /// The dialog answers the id of the record located, else 0.
    bool AnswersId = false;
};

} // namespace Gorvel

/// Asks for a number, remembers the last entry, and hands the search to the list's executor.
class TDLG_FindBase : public TForm {
    Q_OBJECT
public:
    explicit TDLG_FindBase(const Gorvel::CFindRow& row, QObject* owner = nullptr);
    ~TDLG_FindBase() override;

    int Execute() { return DoExecute(); }
    /// A search that another add-in asks for finds the text anywhere in the number.
    bool FContains = false;

protected:
    virtual int DoExecute();

    void FormShow() override;
    void FormActivate() override;
    void FormClose(ECloseAction& action) override;

private:
    void ArrangeEdit();
    void UpdateFindButton();

    const Gorvel::CFindRow& fRow;
    std::unique_ptr<Ui::DLG_FindBase> fUi;
    QButtonGroup* fNumbers;
    QButtonGroup* fFound;
    /// Set while the dialog fills its own controls.
    bool fFilling = false;
};

/// Finds a device by its number, serial number or tag number, and opens or tests it.
class TDLG_Device_Find : public TDLG_FindBase {
    Q_OBJECT
public:
    explicit TDLG_Device_Find(QObject* owner = nullptr);
};

/// Finds an electrical-installation facility by its number or designation, opens it and answers its id.
class TDLG_EI_Facility_Find : public TDLG_FindBase {
    Q_OBJECT
public:
    explicit TDLG_EI_Facility_Find(QObject* owner = nullptr);
};

/// Finds an installation report by its number and opens it.
class TDLG_0100_Find : public TDLG_FindBase {
    Q_OBJECT
public:
    explicit TDLG_0100_Find(QObject* owner = nullptr);
};

/// Finds a due date by its device's number or serial number, and opens or tests the device.
class TDLG_DevDueDate_Find : public TDLG_FindBase {
    Q_OBJECT
public:
    explicit TDLG_DevDueDate_Find(QObject* owner = nullptr);
};

/// Finds a test report by its device's number and opens it.
class TDLG_DevTestReport_Find : public TDLG_FindBase {
    Q_OBJECT
public:
    explicit TDLG_DevTestReport_Find(QObject* owner = nullptr);
};
