#include "addins/rundo/Catalog/Fields.h"

#include "BTL/Ini.h"
#include "Base/Forms/Base_DbLST.h"
#include "Base/Forms/Lookups.h"
#include "Data/Controls/TCTL_DBEdit.h"
#include "Data/Controls/TCTL_DBLookupCombo.h"
#include "Data/Controls/TCTL_DBRichEdit.h"
#include "addins/rundo/Catalog/DataModules.h"
#include "addins/rundo/Module.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>

namespace P_RU {

QLabel* NewFieldLabel(const QString& text, bool required, QWidget* buddy) {
    auto* label = new QLabel(text);
    if (required) {
        QFont bold = label->font();
        bold.setBold(true);
        label->setFont(bold);
    }
    label->setBuddy(buddy);
    return label;
}

TCTL_DBEdit* AddFieldEdit(QFormLayout* form, TDataSource* source, const QString& field, const QString& label,
                          bool required) {
    auto* edit = new TCTL_DBEdit(form->parentWidget());
    edit->setObjectName("fDBEd_" + field);
    edit->SetDataField(field);
    edit->SetDataSource(source);
    form->addRow(NewFieldLabel(label, required, edit), edit);
    return edit;
}

TCTL_DBLookupCombo* AddFieldLookup(QFormLayout* form, TDataSource* source, int classNo, const QString& field,
                                   const QString& label, bool required) {
    auto* combo = new TCTL_DBLookupCombo(form->parentWidget());
    combo->setObjectName("fDBLCB_" + field);
    combo->SetDataField(field);
    combo->SetDataSource(source);
    VX::BindLookup(combo, classNo);
    form->addRow(NewFieldLabel(label, required, combo), combo);
    return combo;
}

TCTL_DBLookupCombo* AddCategoryField(QFormLayout* form, TDataSource* source) {
    auto* combo = new TCTL_DBLookupCombo(form->parentWidget());
    combo->setObjectName("fDBLCB_Category");
    combo->SetDataField("K_CATEGORY_ID");
    combo->SetDataSource(source);
    combo->TextOfKey = [](const Variant& key) {
        return key.IsNull() || key.ToInt64() <= 0 ? QString() : gDM_Category->GetDesignation(key.ToInt64());
    };
    combo->AddButton(TCTL_DBLookupCombo::kChoose, [combo] {
        const Variant current = combo->Field() ? combo->Field()->Value() : Variant();
        const DB::TID chosen = gDM_Category->GetLSTForm()->ChooseRecordID(current.IsNull() ? 0 : current.ToInt64());
        // A cancelled choice changes nothing.
        if (chosen <= 0)
            return;
        gDM_Category->RefreshTables();
        combo->Choose(chosen);
    });
    // No category is -1.
    combo->AddButton(TCTL_DBLookupCombo::kClear, [combo] { combo->Choose(-1); });
    form->addRow(NewFieldLabel("&Kategorie:", false, combo), combo);
    return combo;
}

TCTL_DBLookupCombo* AddHazardClassField(QFormLayout* form, TDataSource* source) {
    auto* combo = new TCTL_DBLookupCombo(form->parentWidget());
    combo->setObjectName("fDBLCB_HazardClass");
    combo->SetDataField("K_HAZARD_CLASS_ID");
    combo->SetDataSource(source);
    combo->SetList(gDM_Answer->HazardClasses(), "K_ID", "F_TEXT");
    form->addRow(NewFieldLabel("Gefährdungs&klasse:", true, combo), combo);
    return combo;
}

QList<QWidget*> AddRiskIndicatorFields(QFormLayout* form, TDataSource* source) {
    QList<QWidget*> fields;
    for (const auto& [when, label] :
         {std::pair{"PRE", "Risikokennzahl &vorher:"}, {"POST", "Risikokennzahl &nachher:"}}) {
        TCTL_DBEdit* edit = AddFieldEdit(form, source, QString("F_RISKINDICATOR_") + when, label);
        edit->setObjectName(QString("fDBEd_RISKINDICATOR_") + when);
        fields << edit;
    }
    return fields;
}

void FollowRiskIndicatorSetting(const QList<QWidget*>& fields) {
    const bool shown = Settings().ReadBool("Riskindicator", "true", "false", false);
    for (QWidget* field : fields)
        if (auto* form =
                field && field->parentWidget() ? qobject_cast<QFormLayout*>(field->parentWidget()->layout()) : nullptr)
            form->setRowVisible(field, shown);
}

void AddMemoField(QFormLayout* form, TDataSource* source, const QString& name) {
    auto* memo = new TCTL_DBRichEdit(form->parentWidget());
    memo->setObjectName(name);
    memo->SetDataField("F_MEMO");
    memo->SetDataSource(source);
    form->addRow(NewFieldLabel("Hinweise:", false, memo), memo);
}

QWidget* NewExtrasPage(TDataSource* source) {
    auto* extras = new QWidget;
    extras->setObjectName("fTS_Extras");
    auto* columns = new QHBoxLayout(extras);
    QFormLayout* sides[2] = {new QFormLayout, new QFormLayout};
    for (int n = 0; n < 10; ++n) {
        auto* edit = new TCTL_DBEdit(extras);
        edit->SetDataField(QString("F_USER_DEF_%1").arg(n, 2, 10, QChar('0')));
        edit->SetDataSource(source);
        sides[n % 2]->addRow(NewFieldLabel(QString("Unbekannt &%1:").arg(n), false, edit), edit);
    }
    columns->addLayout(sides[0]);
    columns->addLayout(sides[1]);
    return extras;
}

} // namespace P_RU
