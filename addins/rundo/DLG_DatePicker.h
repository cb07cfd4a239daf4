#pragma once

#include "Base/Forms/Base_DLG.h"
#include "Platform/DateTime.h"

class QLabel;
class TCTL_DateEdit;

/// Asks the user for one date.
class TDLG_DatePicker : public TBase_DLG {
    Q_OBJECT
public:
    explicit TDLG_DatePicker(QObject* owner = nullptr);

    QLabel* fLbl_Date;
    TCTL_DateEdit* fDateEdit;

protected:
    /// Closes only with a date; what is not one is refused with a message.
    void DoOK() override;
};

/// Shows the date; on OK the date is the user's and the answer true. An empty label or caption keeps the form's.
bool ExecuteDatePicker(TDLG_DatePicker* form, TDateTime& date, const QString& labelText = {},
                       const QString& caption = {});
