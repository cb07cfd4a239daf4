#pragma once

#include "BTL/FormCreator.h"
#include "Base/Forms/Base_DbLST.h"

/// The customers; also exports what belongs to those that it shows.
class TVX_LST_Customer : public TBase_DbLST {
    Q_OBJECT

public:
    explicit TVX_LST_Customer(QObject* owner = nullptr);

    /// Selects the rows whose owner is among the customers shown; empty without a filter.
    QString GetOwnerCondition(const QString& ownerField) const;

private:
    QAction* AddExport(const QString& name, const QString& caption, int classNo, const QString& ownerField);
};

extern BTL::GAuto_FormCreator<TVX_LST_Customer> gVX_LST_Customer;
