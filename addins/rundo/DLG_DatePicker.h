#pragma once

#include "Base/Forms/Base_DLG.h"
#include "Platform/DateTime.h"

class QDateEdit;
class QLabel;

/// Asks the user for one date.
class TDLG_DatePicker : public TBase_DLG {
    Q_OBJECT
public:
    explicit TDLG_DatePicker(QObject* owner = nullptr);

    QLabel* fLbl_Date;
    QDateEdit* fDateEdit;
};

/// Shows the date; on OK the date is the user's and the answer true. An empty label or caption keeps the form's.
bool ExecuteDatePicker(TDLG_DatePicker* form, TDateTime& date, const QString& labelText = {},
                       const QString& caption = {});
