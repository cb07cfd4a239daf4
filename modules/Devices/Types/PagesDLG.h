#pragma once

#include "Base/Forms/Base_DbDLG.h"

/// A record dialog of the catalogue of devices: pages of fields, and the page of test intervals that the hazard
/// assessment opens by its name.
class TDEV_PagesDLG : public TBase_DbDLG_PageControl {
    Q_OBJECT
public:
    /// The dialog's title is the table's label.
    TDEV_PagesDLG(QObject* owner, TBase_DB* dataModule, const QString& name);

protected:
    /// "fTS_Interval": an interval and its unit for each hazard class. `generalField`, when there is one, holds the
    /// interval in months for a class that has none of its own.
    QWidget* AddIntervalPage(const QString& generalField = {});
    /// A page of the dialog's fields.
    QWidget* AddFields(const QString& name, const QString& caption, const QStringList& fields);

    void DoSetReadOnly(bool readOnly) override;
};
