#include "Base/Forms/DetailPanel.h"

#include "Base/Services/FormService.h"
#include "Base/Tables/Base_DB.h"
#include "Data/Controls/DataControls.h"
#include "RO/Database.h"

#include <QPushButton>
#include <QScopeGuard>

namespace {

RO::ADatabase& Database() {
    return *VX::AFormService::Get().GetRoDB();
}

/// The columns of the class's own list, without those that only repeat the owner.
std::vector<CGridColumn> ColumnsOf(const RO::CObjectDef& def) {
    std::vector<int> fields = def.GetListFieldNos();
    for (const RO::CReferenceDef& reference : def.References) {
        if (reference.Kind != RO::CReferenceDef::kRK_Owner)
            continue;
        std::erase(fields, reference.KeyFieldNos.front());
        for (const RO::CLookupDef& lookup : def.Lookups) {
            if (lookup.KeyFieldNo == reference.KeyFieldNos.front())
                std::erase_if(fields, [&](int field) { return std::ranges::count(lookup.ResultFieldNos, field) > 0; });
        }
    }
    std::vector<CGridColumn> columns;
    for (const int field : fields)
        columns.push_back({.FieldName = def.Fields[field].Name});
    return columns;
}

} // namespace

TDetailPanel::TDetailPanel(QWidget* parent) : TGridPanel(parent) {
    FBtnNew = AddButton("Neu...", "list-add", kNeedsWriting,
                        [this] { InModule([](TBase_DB& module) { module.DLG_InsertRecord(); }); });
    FBtnEdit = AddButton("Bearbeiten...", "document-edit", kNeedsRow,
                         [this] { InModule([](TBase_DB& module) { module.DLG_EditRecord(); }); });
    FBtnDelete = AddButton("Löschen", "edit-delete", kNeedsRow | kNeedsWriting, [this] { DeleteRow(); });
    FBtnUp = AddButton("Nach oben", "go-up", kNeedsPrior | kNeedsWriting, [this] { MoveRow(-1); });
    FBtnDown = AddButton("Nach unten", "go-down", kNeedsNext | kNeedsWriting, [this] { MoveRow(1); });
    Grid()->OnInsert = [this] { FBtnNew->click(); };
    Grid()->OnDblClick = [this] { FBtnEdit->click(); };
    Grid()->OnDelete = [this] { FBtnDelete->click(); };
}

void TDetailPanel::SetDataSet(TCTL_Query* detail) {
    fDetail = detail;
    fClassNo = detail->ClassNo;
    const RO::CObjectDef& def = Database().Def().getItem(fClassNo);
    const RO::CObjectDef* list = Database().Def().FindListDef(def.TableName);
    fItemNoField = list ? list->Fields[list->ItemNoFieldNo].Name : QString();
    FBtnUp->setHidden(!list);
    FBtnDown->setHidden(!list);
    Grid()->SetOption(kGO_Sorting, !list);
    Grid()->SetColumns(ColumnsOf(def));
    DataSource()->SetDataSet(detail);
}

void TDetailPanel::InModule(const std::function<void(TBase_DB&)>& work) {
    TBase_DB* module = TBase_DB::Of(fClassNo)->Idle();
    module->SetTargetDataSet(fDetail);
    const auto restore = qScopeGuard([module] { module->SetTargetDataSet(nullptr); });
    work(*module);
}

void TDetailPanel::DeleteRow() {
    InModule([this](TBase_DB& module) {
        if (fDetail->State() == kDS_Insert)
            return fDetail->Cancel();
        if (!module.IsRecordDeleteable(fDetail) ||
            VX::AFormService::Get().IsRecordLocked(fClassNo, module.GetRecordID(fDetail), true) ||
            !DB::ConfirmDelete(*fDetail))
            return;
        // The right to change the master covers its details.
        module.SetTargetDataSet(nullptr);
        fDetail->Delete();
        if (!fItemNoField.isEmpty())
            Renumber(Keys(), fDetail->GetBookmark());
    });
}

void TDetailPanel::MoveRow(int distance) {
    fDetail->CheckBrowseMode();
    std::vector<Variant> keys = Keys();
    std::swap(keys.at(fDetail->RowIndex()), keys.at(fDetail->RowIndex() + distance));
    Renumber(keys, fDetail->GetBookmark());
}

std::vector<Variant> TDetailPanel::Keys() const {
    std::vector<Variant> keys;
    for (int row = 0; fDetail->FetchRows(row + 1) > row; ++row)
        keys.push_back(fDetail->ValueAt(row, *fDetail->FieldByName(fDetail->KeyField)));
    return keys;
}

void TDetailPanel::Renumber(const std::vector<Variant>& keys, const Variant& current) {
    VX::RenumberItems(fClassNo, keys);
    fDetail->Refresh();
    fDetail->GotoBookmark(current);
}
