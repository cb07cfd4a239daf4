#pragma once

#include "BTL/FormCreator.h"
#include "Base/Forms/Base_DbLST.h"

/// The list and chooser of the employees.
class TVX_LST_Employee : public TBase_DbLST_CustOwner {
    Q_OBJECT

public:
    explicit TVX_LST_Employee(QObject* owner = nullptr);
    /// The name is "Title First Last". A cancelled choice answers 0 and leaves both texts alone.
    DB::TID ChooseEmployeeName(QString& name, QString& no);
};

extern BTL::GAuto_FormCreator<TVX_LST_Employee> gVX_LST_Employee;
