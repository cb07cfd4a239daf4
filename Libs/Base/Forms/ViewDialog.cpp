#include "Base/Forms/ViewDialog.h"

#include "Data/Controls/TCTL_DBGrid.h"
#include "RO/Database.h"

#include <QScopeGuard>

BTL::GAuto_FormCreator<TRO_ViewDialog> gRO_ViewDialog;

TRO_ViewDialog::TRO_ViewDialog(QObject* owner) : TDB_DataSetViewDialog(owner) {
    setObjectName("RO_ViewDialog");
    resize(900, 520);
}

void TRO_ViewDialog::Execute(const RO::CViewDialogParameters& parameters) {
    RO::CRecordManager* table = parameters.Database->GetRecordManager(parameters.ClassNo);
    if (!table)
        return;
    const RO::CObjectDef& def = table->Def;
    // The stored columns, also those that the lists keep to themselves; a secret stays hidden.
    const std::unique_ptr<TCTL_Query> rows(
        parameters.Database->CreateDataSet(parameters.ClassNo, {.MainView = false, .Writable = false}));
    QStringList chosen;
    for (const QString& column : parameters.Columns.split(',', Qt::SkipEmptyParts))
        chosen << column.trimmed();
    const bool all = chosen == QStringList{"*"};
    for (TField* field : rows->Fields()) {
        const RO::CFieldDef* fieldDef = def.Fields.Find(field->FieldName);
        field->Visible =
            !(fieldDef && fieldDef->IsSecret) && (all || chosen.contains(field->FieldName, Qt::CaseInsensitive));
    }
    rows->Open();
    if (parameters.LocateID && def.KeyFieldNos.size() == 1)
        rows->LocateID(parameters.ID);

    Init(rows.get(), parameters.Caption.isEmpty() ? def.DisplayLabel : parameters.Caption, false);
    const auto detach = qScopeGuard([this] { DataSource()->SetDataSet(nullptr); });
    TDB_DataSetViewDialog::Execute();
}
