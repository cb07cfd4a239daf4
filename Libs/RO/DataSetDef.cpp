#include "RO/DataSetDef.h"

#include "Data/Controls/DataControls.h"
#include "Data/Controls/TCTL_DBLookupCombo.h"
#include "RO/ClassDataSet.h"
#include "RO/Validator.h"

#include <QLabel>

#include <ranges>

TRO_DataSetDef::TRO_DataSetDef(QObject* owner) : QObject(owner) {}

TRO_DataSetDef::~TRO_DataSetDef() {
    Unbind();
}

void TRO_DataSetDef::setDataSet(TCTL_Query* dataSet) {
    if (dataSet == fDataSet)
        return;
    Unbind();
    fDataSet = dataSet;
}

void TRO_DataSetDef::setConnection(RO::ADatabase* database) {
    if (database == fDatabase)
        return;
    Unbind();
    fDatabase = database;
}

const RO::CObjectDef* TRO_DataSetDef::getObjectDef() const {
    if (!fDatabase)
        return nullptr;
    const RO::CObjectDef* def = fDatabase->Def().FindRecordDef(ROM_Name);
    return def ? def : fDatabase->Def().FindRecordDefOfMainView(ROM_Name);
}

int TRO_DataSetDef::getClassNo() const {
    const RO::CObjectDef* def = getObjectDef();
    return def ? def->ClassNo : RO::kNoClass;
}

void TRO_DataSetDef::setIsMain(bool isMain) {
    if (!isMain && fIsMain && fBoundDef && fDatabase && fDatabase->getMainDataSet(fBoundDef->ClassNo) == fDataSet)
        fDatabase->setMainDataSet(fBoundDef->ClassNo, nullptr);
    fIsMain = isMain;
    UpdateMain();
}

void TRO_DataSetDef::UpdateMain() {
    if (fIsMain && fBoundDef && fDatabase && fDataSet)
        fDatabase->setMainDataSet(fBoundDef->ClassNo, fDataSet);
}

void TRO_DataSetDef::setActive(bool active) {
    if (!fDataSet)
        return;
    if (!active) {
        fDataSet->Close();
        return;
    }
    if (!fBoundDef)
        InitDataSet();
    fDataSet->Open();
}

void TRO_DataSetDef::Unbind() {
    if (fDataSet && fBoundDef) {
        if (fIsMain && fDatabase && fDatabase->getMainDataSet(fBoundDef->ClassNo) == fDataSet)
            fDatabase->setMainDataSet(fBoundDef->ClassNo, nullptr);
        fDataSet->BeforeWrite = nullptr;
        fDataSet->ExplainError = nullptr;
        fDataSet->BeforeDeleteRow = nullptr;
    }
    fBoundDef = nullptr;
    fEngine.reset();
    fFieldIndex.clear();
}

void TRO_DataSetDef::InitDataSet() {
    const RO::CObjectDef* def = getObjectDef();
    if (!fDataSet || !def || def == fBoundDef)
        return;
    Unbind();
    TCTL_Query& query = *fDataSet;
    query.Close();
    if (!query.Database())
        query.SetDatabase(&fDatabase->Connection());
    const bool hasSingleKey = def->KeyFieldNos.size() == 1;
    query.ClassNo = def->ClassNo;
    if (query.DisplayName.isEmpty())
        query.DisplayName = def->DisplayLabel;
    if (query.KeyField.isEmpty() && hasSingleKey)
        query.KeyField = def->KeyField().Name;

    if (query.getSQL_Select().isEmpty() && query.getSQL_Table().isEmpty()) {
        query.setSQL_Table(SelectMode == RO::kSM_All ? def->TableName : def->MainViewName);
        if (!def->DefaultSorting.isEmpty() && SelectMode != RO::kSM_All) {
            query.setSQL_Sorting(def->DefaultSorting);
            query.setSQL_Sorted(true);
        }
    }
    const bool writes = RequestMode == RO::kRM_RequestLive && SelectMode != RO::kSM_Lookup && hasSingleKey;
    if (writes) {
        query.UpdateTable = def->TableName;
        query.KeyGenerator = def->KeyGenerator;
    }

    if (FieldMode == RO::kFM_InitFields) {
        query.CreateFields();
        for (TField* field : query.Fields()) {
            const RO::CFieldDef* fieldDef = def->Fields.Find(field->FieldName);
            if (!fieldDef)
                continue;
            RO::InitField(*field, *fieldDef);
            field->Required = fieldDef->IsRequired && fieldDef->IsStored();
            if (!fieldDef->DefaultsToToday && field->DefaultValue.IsNull())
                field->DefaultValue = RO::DefaultOf(*fieldDef);
        }
    }
    // A bound query holds a secret as it is stored, enciphered.
    for (const RO::CFieldDef& fieldDef : def->Fields)
        if (TField* field = fieldDef.IsSecret ? query.FindField(fieldDef.Name) : nullptr) {
            field->Visible = false;
            field->ReadOnly = true;
        }

    RO::SetLookupPaths(query, fDatabase->Def(), *def);
    const bool followsAll = SelectMode == RO::kSM_MainView;
    for (const RO::CLookupDef& lookup : def->Lookups) {
        QStringList results;
        for (const int field : lookup.ResultFieldNos)
            results << def->Fields[field].Name;
        const bool wanted = followsAll || std::ranges::any_of(results, [&](const QString& name) {
                                return Lookups.contains(name, Qt::CaseInsensitive);
                            });
        if (wanted && std::ranges::all_of(results, [&](const QString& name) { return query.FindField(name); }))
            query.AddLookup(def->Fields[lookup.KeyFieldNo].Name, results, lookup.Select);
    }
    if (!writes)
        query.SetReadOnly(true);

    fEngine = fDatabase->fEngine;
    fBoundDef = def;
    fFieldIndex.assign(def->TableFieldCount, -1);
    for (int field = 0; field < def->TableFieldCount; ++field)
        if (const TField* queryField = query.FindField(def->Fields[field].Name))
            fFieldIndex[field] = queryField->Index();
    if (writes)
        InstallRules(fEngine->RecordManagerOf(def->ClassNo));
    UpdateMain();
}

CRow TRO_DataSetDef::TableRow(const CRow& values) const {
    CRow row(fFieldIndex.size());
    for (std::size_t field = 0; field < fFieldIndex.size(); ++field)
        if (const int index = fFieldIndex[field]; index >= 0 && index < std::ssize(values))
            row[field] = values[index];
    return row;
}

void TRO_DataSetDef::InstallRules(RO::CRecordManager& table) {
    // The values of the write under way, for explaining its failure.
    auto written = std::make_shared<CRow>();
    auto deleted = std::make_shared<Variant>();
    const std::weak_ptr<RO::CEngine> engine = fEngine;
    fDataSet->BeforeWrite = [this, &table, engine, written](CRow& values, bool isNew) {
        const auto live = engine.lock();
        if (!live)
            return;
        table.Stamp(
            isNew, live->Database().AuditInfo,
            [&](int field) {
                const int index = fFieldIndex[field];
                return isNew && index >= 0 && !values[index].IsNull();
            },
            [&](int field, Variant value) {
                if (const int index = fFieldIndex[field]; index >= 0)
                    values[index] = std::move(value);
            });
        *written = TableRow(values);
        ++table.WriteCount;
    };
    fDataSet->BeforeDeleteRow = [&table, deleted](const Variant& key) {
        RO::CheckDeletable(table.Def, {key});
        *deleted = key;
        ++table.WriteCount;
    };
    fDataSet->ExplainError = [&table, engine, written, deleted](const DB::XDatabase& error, bool deleting) {
        const auto live = engine.lock();
        if (!live)
            return;
        if (deleting)
            RO::ExplainDeleteError(*live, table, {*deleted}, error);
        else
            RO::CValidator(*live, table, *written).ExplainWriteError(error);
    };
}

namespace RO {

void ApplyDatabaseDefInForm(QWidget* form, ADatabase* database) {
    if (!form || !database)
        return;
    const auto labels = form->findChildren<QLabel*>();
    for (QWidget* widget : form->findChildren<QWidget*>()) {
        auto* control = dynamic_cast<IDataControl*>(widget);
        TDataSet* dataSet = control && control->DataSource() ? control->DataSource()->DataSet() : nullptr;
        const TCTL_Query* query = TCTL_Query::Get(dataSet);
        const CObjectDef* def = query ? database->Def().Find(query->ClassNo) : nullptr;
        const CFieldDef* field = def ? def->Fields.Find(control->DataField()) : nullptr;
        if (!field)
            continue;

        if (widget->toolTip().isEmpty() && !field->DisplayHint.isEmpty())
            widget->setToolTip(field->DisplayHint);
        for (QLabel* label : labels)
            if (label->buddy() == widget && label->text().isEmpty())
                label->setText(field->DialogDisplayLabel + ':');

        auto* combo = qobject_cast<TCTL_DBLookupCombo*>(widget);
        if (!combo || combo->List() || field->ReferenceNo < 0)
            continue;
        const CReferenceDef& reference = def->References[field->ReferenceNo];
        const CObjectDef* target = database->Def().Find(reference.TargetClassNo);
        if (target && target->IsLookupTable && reference.KeyFieldNos.size() == 1)
            combo->SetList(database->getLookupTable(target->ClassNo), target->KeyField().Name,
                           target->Fields[target->DisplayFieldNo].Name);
    }
}

} // namespace RO
