#include "Base/Forms/Lookups.h"

#include "BTL/Scopes.h"
#include "Base/Forms/Base_DbLST.h"
#include "Base/Services/FormService.h"
#include "Base/Tables/Base_DB.h"
#include "DB/Database.h"
#include "Data/Controls/TCTL_DBLookupCombo.h"
#include "RO/Database.h"

namespace VX {
namespace {

RO::ADatabase& Database() {
    return *AFormService::Get().GetRoDB();
}

/// The name of the record that a key refers to; empty when it dangles.
QString ReadNameOf(const RO::CReferenceDef& reference, const Variant& key) {
    for (const int classNo : {reference.TargetClassNo, reference.AlternativeClassNo}) {
        const RO::CObjectDef* def = Database().Def().Find(classNo);
        if (!def)
            continue;
        auto row = Database().Connection().Select(
            QString("select %1 from %2 where %3 = ?")
                .arg(def->Fields[def->DisplayFieldNo].SqlName(), def->MainViewName, def->KeyField().SqlName()),
            key);
        if (row.Next())
            return row[0].ToString();
    }
    return {};
}

/// As `ReadNameOf`. While the connection is lost the key stands in for the name: the user hears of the connection from
/// the work that needs it, not from every field that shows a name.
QString NameOf(const RO::CReferenceDef& reference, const Variant& key) {
    try {
        return ReadNameOf(reference, key);
    } catch (const DB::XDatabase& error) {
        if (error.Code() != DB::kErr_ConnectionLost)
            throw;
        return key.ToString();
    }
}

void AddChooser(TCTL_DBLookupCombo* combo, int target, const std::function<DB::TID()>& customer) {
    const auto form = [combo] { return qobject_cast<TForm*>(combo->window()); };
    combo->AddButton(TCTL_DBLookupCombo::kChoose, [=] {
        const DB::TID restriction = customer ? customer() : 0;
        const BTL::CHideForm hidden(form());
        if (const DB::TID id = ChooseRecordOf(target, DB::GetID(combo->Field()), restriction))
            combo->Choose(id);
        combo->DropInput(); // The record may have been renamed in the list.
    });
    combo->AddButton(TCTL_DBLookupCombo::kEdit, [=] {
        const BTL::CHideForm hidden(form());
        TBase_DB::Of(target)->DLG_EditRecordWithID(DB::GetID(combo->Field()));
        combo->DropInput();
    });
}

} // namespace

DB::TID ChooseRecordOf(int classNo, DB::TID preselection, DB::TID customer) {
    TBase_DbLST* list = TBase_DB::Of(classNo)->Idle()->GetLSTForm();
    if (auto* ofCustomers = qobject_cast<TBase_DbLST_CustOwner*>(list))
        return ofCustomers->ChooseRecordID2(preselection, std::max<DB::TID>(customer, 0));
    return list->ChooseRecordID(preselection);
}

bool BindLookup(TCTL_DBLookupCombo* combo, int classNo, const CLookupOptions& options) {
    const RO::CObjectDef& def = Database().Def().getItem(classNo);
    const RO::CFieldDef* field = def.Fields.Find(combo->DataField());
    if (!field || field->ReferenceNo < 0)
        return false;
    const RO::CReferenceDef& reference = def.References[field->ReferenceNo];
    const RO::CObjectDef* target = Database().Def().Find(reference.TargetClassNo);
    if (!target || reference.KeyFieldNos.size() != 1)
        return false;

    combo->TextOfKey = [reference](const Variant& key) { return NameOf(reference, key); };
    if (target->IsLookupTable || options.DropDown || target->KeyField().Type == kFT_String)
        combo->SetList(Database().getLookupTable(target->ClassNo), target->KeyField().Name,
                       target->Fields[target->DisplayFieldNo].Name);
    else
        AddChooser(combo, target->ClassNo, options.Customer);
    if (!combo->List()) {
        // The record that bears the typed name, else the first whose name begins with it.
        const QString display = target->Fields[target->DisplayFieldNo].SqlName();
        const QString sql = QString("select first 1 %1 from %2 where upper(%3) starting with upper(?) and %1 <> -1 "
                                    "order by iif(upper(%3) = upper(?), 0, 1), %3")
                                .arg(target->KeyField().SqlName(), target->MainViewName, display);
        combo->KeyOfText = [sql](const QString& text) { return Database().Connection().SelectValue(sql, text, text); };
    }

    if (field->Default == Variant(-1) && !combo->List())
        combo->AddButton(TCTL_DBLookupCombo::kClear, [combo] { combo->Choose(-1); });
    else if (!field->IsRequired && field->Default.IsNull())
        combo->AddButton(TCTL_DBLookupCombo::kClear);
    combo->DropInput();
    return true;
}

} // namespace VX
