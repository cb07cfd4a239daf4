#include "RO/Engine.h"

#include <QScopedValueRollback>

namespace RO {

AContainer::AContainer(CEngine& engine, const CObjectDef& def)
    : AObject(engine, def), fKey(def.KeyFieldNos.size(), Variant(nullptr)) {}

AContainer::~AContainer() = default;

Variant AContainer::ReadField(const CFieldDef& field) const {
    const auto position = std::ranges::find(fDef.KeyFieldNos, field.No);
    return position == fDef.KeyFieldNos.end() ? Variant(nullptr) : OwnerKey()[position - fDef.KeyFieldNos.begin()];
}

void AContainer::WriteField(const CFieldDef& field, Variant value) {
    if (value == ReadField(field))
        return;
    const auto position = std::ranges::find(fDef.KeyFieldNos, field.No);
    if (position == fDef.KeyFieldNos.end() || fOwner || !HasNull(fKey))
        throw EDatabaseError(QString("Das Feld %1 einer Liste kann nicht geändert werden.").arg(field.Name),
                             field.Name);
    CKey key = fKey;
    key[position - fDef.KeyFieldNos.begin()] = std::move(value);
    SetKey(std::move(key));
}

void AContainer::SetKey(CKey key) {
    if (key == fKey)
        return;
    fKey = std::move(key);
    fEngine->Register(*this, fKey, true);
    MarkStale();
}

CKey AContainer::OwnerKey() const {
    return fOwner ? fOwner->GetValues(fOwnerFieldNos) : fKey;
}

bool AContainer::HasOwnerKey() const {
    return !HasNull(OwnerKey());
}

void AContainer::Sync() {
    if (fOwner)
        SetKey(fOwner->StoredValues(fOwnerFieldNos));
    if (fEpoch == fEngine->Epoch())
        return;
    if (getIsNew()) {
        // Without a stored owner there are no rows to read.
        std::erase_if(fItems, [](const CRecordPtr& item) { return item->getIsDeleted(); });
        fAdded.clear();
        for (const CRecordPtr& item : fItems)
            fAdded.insert(item.get());
    } else {
        MergeRows();
    }
    fEpoch = fEngine->Epoch();
}

void AContainer::MergeRows() {
    QString order = fTable.KeyOrder;
    if (fDef.ItemNoFieldNo >= 0)
        order.prepend(fTable.NamesOf({fDef.ItemNoFieldNo}) + ", ");
    const CCondition owned = fTable.Matching(fDef.KeyFieldNos, fKey);
    std::vector<CRecordPtr> stored;
    for (auto rows = fEngine->Connection().SelectWith(fTable.Select(owned.Text, order), owned.Params); rows.Next();)
        stored.push_back(fEngine->Adopt(fTable, rows.Row()));
    if (!getIsModified()) {
        fItems = std::move(stored);
        return;
    }

    // The unsaved additions, removals and their order stay; rows that have come since follow them.
    std::unordered_set<const ARecord*> unplaced;
    for (const CRecordPtr& item : stored)
        unplaced.insert(item.get());
    std::vector<CRecordPtr> items;
    for (const CRecordPtr& item : fItems) {
        if (unplaced.erase(item.get()) > 0 || (fAdded.contains(item.get()) && !item->getIsDeleted()))
            items.push_back(item);
        else
            fAdded.erase(item.get());
    }
    for (const CRecordPtr& item : fErased)
        unplaced.erase(item.get());
    std::ranges::copy_if(stored, std::back_inserter(items),
                         [&](const CRecordPtr& item) { return unplaced.contains(item.get()); });
    fItems = std::move(items);
}

int AContainer::GetCount() {
    Sync();
    return static_cast<int>(fItems.size());
}

void AContainer::CheckRange(int first, int count) {
    if (first < 0 || count < 0 || count > GetCount() - first)
        throw EListError(
            QString("Die Liste „%1“ hat keinen Eintrag %2.").arg(fTable.Def.DisplayLabelPlural).arg(first));
}

void AContainer::CheckItem(const ARecord* item) const {
    if (!item || &item->fTable != &fTable)
        throw EDatabaseError(
            QString("Der Datensatz passt nicht in die Liste „%1“.").arg(fTable.Def.DisplayLabelPlural));
}

CRecordPtr AContainer::GetItem(int index) {
    CheckRange(index, 1);
    return fItems[index];
}

std::vector<CRecordPtr> AContainer::Items() {
    Sync();
    return fItems;
}

void AContainer::SetOwnerFields(ARecord& item) const {
    const CKey key = OwnerKey();
    for (std::size_t i = 0; i < key.size(); ++i)
        if (!key[i].IsNull())
            item.SetValue_(fDef.KeyFieldNos[i], key[i]);
}

void AContainer::TakeIn(ARecord& item, int itemNo) {
    SetOwnerFields(item);
    if (fDef.Kind == CObjectDef::kOK_List && fDef.ItemNoFieldNo >= 0)
        item.SetValue_(fDef.ItemNoFieldNo, itemNo);
    // The owner holds its items, so they must not hold it.
    std::erase_if(item.fLinks, [&](const auto& link) { return link.second.get() == fOwner; });
    std::erase(fErased, CRecordPtr(&item));
    fAdded.insert(&item);
    fDeleted = false;
}

void AContainer::Add(ARecord* item) {
    CheckItem(item);
    Sync();
    if (fAdded.contains(item) || (!item->getIsNew() && std::ranges::count(fItems, CRecordPtr(item)) > 0))
        return;
    const bool follows = !fItems.empty() && fDef.ItemNoFieldNo >= 0;
    TakeIn(*item, follows ? fItems.back()->GetValue_(fDef.ItemNoFieldNo).ToInt() + 1 : 1);
    fItems.emplace_back(item);
}

void AContainer::SetItem(int index, ARecord* item) {
    CheckItem(item);
    const CRecordPtr replaced = GetItem(index);
    fItems[index] = item;
    TakeIn(*item, index + 1);
    if (std::ranges::count(fItems, replaced) == 0) {
        fAdded.erase(replaced.get());
        fErased.push_back(replaced);
    }
}

void AContainer::Erase(int index) {
    const CRecordPtr item = GetItem(index);
    fItems.erase(fItems.begin() + index);
    if (std::ranges::count(fItems, item) == 0) {
        fAdded.erase(item.get());
        fErased.push_back(item);
    }
}

void AContainer::DeleteItems(int first, int count) {
    CheckRange(first, count);
    const std::vector<CRecordPtr> items(fItems.begin() + first, fItems.begin() + first + count);
    DB::CTransaction transaction(fEngine->Connection());
    for (const CRecordPtr& item : items)
        if (!item->getIsNew())
            item->Delete();
    transaction.Commit();
    for (const CRecordPtr& item : items)
        if (item->getIsNew())
            item->Delete();
}

void AContainer::DeleteItems() {
    DeleteItems(0, GetCount());
}

void AContainer::Save() {
    CSaveUnit unit(*fEngine, true);
    if (fOwner && (fOwner->getIsNew() || OwnerKey() != fOwner->StoredValues(fOwnerFieldNos)))
        fOwner->SaveIn(unit);
    else
        SaveIn(unit);
    unit.Commit();
}

void AContainer::SaveIn(CSaveUnit& unit) {
    if (fSaving || (fItems.empty() && fErased.empty()))
        return;
    const QScopedValueRollback saving(fSaving, true);
    if (!HasOwnerKey())
        throw EDatabaseError(QString("Die Liste „%1“ gehört zu keinem Datensatz.").arg(fTable.Def.DisplayLabelPlural));
    unit.OnFailure([self = CContainerPtr(this), items = fItems, added = fAdded, erased = fErased] {
        self->fItems = items;
        self->fAdded = added;
        self->fErased = erased;
    });
    Sync();
    if (getIsModified()) {
        DeleteErased();
        for (const CRecordPtr& item : fItems)
            if (fAdded.contains(item.get()))
                SetOwnerFields(*item);
        NumberItems();
    }
    for (const CRecordPtr& item : std::vector(fItems))
        item->SaveIn(unit);
    fAdded.clear();
    fErased.clear();
}

void AContainer::DeleteErased() {
    // An item that has been put into another container has moved, and stays.
    for (const CRecordPtr& item : fErased)
        if (!item->getIsNew() && item->GetValues(fDef.KeyFieldNos) == fKey &&
            item->StoredValues(fDef.KeyFieldNos) == fKey)
            fEngine->DeleteRow(fTable, item->GetKey());
}

void AContainer::NumberItems() {
    const int field = fDef.ItemNoFieldNo;
    if (fDef.Kind != CObjectDef::kOK_List || field < 0)
        return;
    CKey displaced;
    for (int number = 1; const CRecordPtr& item : fItems) {
        if (!item->getIsNew() && item->StoredValues({field}).front() != Variant(number))
            displaced.push_back(item->GetId());
        item->SetValue_(field, number++);
    }
    const bool isUnique = std::ranges::any_of(fTable.Def.Indexes, [&](const CIndexDef& index) {
        return index.IsUnique && std::ranges::count(index.FieldNos, field) > 0;
    });
    if (!isUnique || displaced.empty())
        return;
    // Rows that change places would meet on the way, so they first step aside.
    const QString sql =
        "update " + fTable.Name + " set " + fTable.NamesOf({field}) + " = ? where " + fTable.KeyCondition;
    for (int aside = -1; const Variant& key : displaced)
        fEngine->Connection().Execute(sql, aside--, key);
    fEngine->EndEpoch();
}

void AContainer::Delete() {
    DB::CTransaction transaction(fEngine->Connection());
    DeleteErased();
    DeleteItems();
    transaction.Commit();
    fErased.clear();
    fDeleted = true;
}

void AContainer::Reset() {
    MarkStale();
    if (getIsNew())
        return;
    fAdded.clear();
    fErased.clear();
    fItems.clear();
}

void AContainer::Refresh() {
    if (getIsNew())
        return;
    for (const CRecordPtr& item : fItems) {
        item->Reset();
        for (const auto& [reference, container] : item->fContainers)
            container->Refresh();
    }
    Reset();
}

bool AContainer::getIsNew() const {
    return fOwner ? fOwner->getIsNew() : HasNull(fKey);
}

bool AContainer::getIsModified() const {
    return !fAdded.empty() || !fErased.empty();
}

bool AContainer::getChildIsModified() const {
    const_cast<AContainer*>(this)->Sync();
    return std::ranges::any_of(
        fItems, [](const CRecordPtr& item) { return item->getIsModified() || item->getChildIsModified(); });
}

bool AContainer::getIsDeleted() const {
    return (fDeleted && const_cast<AContainer*>(this)->GetCount() == 0) || (fOwner && fOwner->getIsDeleted());
}

} // namespace RO
