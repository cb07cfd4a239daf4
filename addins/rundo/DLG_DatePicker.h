#pragma once

#include "Base/Forms/Base_DLG.h"
#include "Platform/DateTime.h"

#include <functional>

class QLabel;
class TCTL_DateEdit;

/// Asks the user for one date.
class TDLG_DatePicker : public TBase_DLG {
    Q_OBJECT
public:
    explicit TDLG_DatePicker(QObject* owner = nullptr);

    QLabel* fLbl_Date;
    TCTL_DateEdit* fDateEdit;
    /// Raises, saying why, for a date that the caller cannot take; the dialog then stays.
    std::function<void(QDate)> fCheck;

protected:
    /// Closes only with a date; what is not one is refused with a message.
    void DoOK() override;
};

/// Shows the date; on OK the date is the user's and the answer true. An empty label or caption keeps the form's.
/// `check` refuses a date as `TDLG_DatePicker::fCheck` does.
bool ExecuteDatePicker(TDLG_DatePicker* form, TDateTime& date, const QString& labelText = {},
                       const QString& caption = {}, std::function<void(QDate)> check = {});
