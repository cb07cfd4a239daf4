#pragma once

#include "Base/Forms/Base_DbDLG.h"

/// The record dialog of a table that has none of its own, built from its definition.
class TGeneric_DbDLG : public TBase_DbDLG_PageControl {
    Q_OBJECT
public:
    TGeneric_DbDLG(QObject* owner, TBase_DB* dataModule);

protected:
    void DoSetReadOnly(bool readOnly) override;

private:
    void AddFieldPages(QStringList fields);
    void AddContainerPages();
    void AddBlobPages(const QStringList& memos, const QStringList& pictures);
    void ShowRow(const QString& field, bool visible);
};
