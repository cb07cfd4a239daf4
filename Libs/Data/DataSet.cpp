#include "Data/DataSet.h"

#include <QScopedValueRollback>

#include <limits>

namespace {

constexpr int kAllRows = std::numeric_limits<int>::max();

QStringList SplitNames(const QString& names) {
    QStringList list = names.split(u';', Qt::SkipEmptyParts);
    for (QString& name : list)
        name = name.trimmed();
    return list;
}

bool ValueMatches(const Variant& value, const Variant& wanted, unsigned options) {
    if (value.IsNull() || wanted.IsNull())
        return value.IsNull() == wanted.IsNull();
    if (options == 0 || !wanted.IsText())
        return value == wanted;
    const auto sensitivity = options & kLO_CaseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
    if (options & kLO_PartialKey)
        return value.ToString().startsWith(wanted.ToString(), sensitivity);
    return value.ToString().compare(wanted.ToString(), sensitivity) == 0;
}

Variant NullIfEmpty(Variant value) {
    return value.IsNull() ? Variant(nullptr) : std::move(value);
}

} // namespace

TDataSet::TDataSet(QObject* owner) : QObject(owner) {}

TDataSet::~TDataSet() {
    // The listeners learn of it later, because their form may be half destroyed by now.
    for (TDataSource* source : fSources) {
        source->fDataSet = nullptr;
        QMetaObject::invokeMethod(source, &TDataSource::NotifyAll, Qt::QueuedConnection);
    }
}

// Fields

std::size_t TDataSet::CNameTraits::operator()(QStringView name) const {
    std::size_t hash = 0;
    for (const QChar letter : name)
        hash = hash * 31 + (letter.unicode() < 0x80 ? letter.unicode() | 0x20 : 0);
    return hash;
}

bool TDataSet::CNameTraits::operator()(QStringView left, QStringView right) const {
    return left == right || left.compare(right, Qt::CaseInsensitive) == 0;
}

TField* TDataSet::AddField(const QString& name, EFieldType type, int size, EFieldKind kind) {
    TField* field = fOwnedFields.emplace_back(std::make_unique<TField>()).get();
    field->fDataSet = this;
    field->fIndex = static_cast<int>(fFields.size());
    field->FieldName = name;
    field->DataType = type;
    field->Size = size;
    field->Kind = kind;
    fFields.push_back(field);
    fFieldsByName.emplace(name, field);
    for (CRow* row : {&fValues, &fOldValues, &fCalculated})
        row->resize(fFields.size(), nullptr);
    return field;
}

void TDataSet::ClearFields() {
    Close();
    fFieldsByName.clear();
    fFields.clear();
    for (CRow* row : {&fValues, &fOldValues, &fCalculated})
        row->clear();
    fOwnedFields.clear();
}

TField* TDataSet::FindField(QStringView name) const {
    const auto found = fFieldsByName.find(name);
    return found == fFieldsByName.end() ? nullptr : found->second;
}

TField* TDataSet::FieldByName(const QString& name) const {
    if (TField* field = FindField(name))
        return field;
    throw EDatabaseError(QString("Das Feld \"%1\" wurde nicht gefunden.").arg(name));
}

// Values

Variant TDataSet::CurrentValue(const TField& field) {
    if (fState == kDS_Browse && fRow >= 0 && !fCalculating && field.Kind != kFK_Calculated)
        return InternalValue(fRow, field);
    return ValueAt(fCalculating ? fCalculatedRow : fRow, field);
}

Variant TDataSet::ValueAt(int row, const TField& field) {
    if (row < 0 || !IsActive())
        return nullptr;
    if (field.Kind == kFK_Calculated)
        return CalculatedValue(row, field);
    if (row == fRow && IsEditing())
        return EditValue(field);
    return InternalValue(fState == kDS_Insert && row > fRow ? row - 1 : row, field);
}

const Variant& TDataSet::EditValue(const TField& field) {
    const int index = field.Index();
    if (fValues[index].Type() == kVar_Empty && fState == kDS_Edit)
        fValues[index] = fOldValues[index] = NullIfEmpty(InternalValue(fRow, field));
    return fValues[index];
}

Variant TDataSet::CalculatedValue(int row, const TField& field) {
    if (fCalculatedRow != row && !fCalculating) {
        const QScopedValueRollback calculating(fCalculating, true);
        QScopedValueRollback calculatedRow(fCalculatedRow, row);
        std::ranges::fill(fCalculated, Variant(nullptr));
        Fire(OnCalcFields);
        calculatedRow.commit();
    }
    return fCalculated[field.Index()];
}

void TDataSet::StoreValue(TField& field, const Variant& value) {
    if (field.Kind == kFK_Calculated) {
        fCalculated[field.Index()] = ToFieldValue(value, field.DataType, field.Size);
        return;
    }
    if (!IsEditing() || fCalculating)
        throw EDatabaseError(
            QString("\"%1\" kann nicht geändert werden: Der Datensatz ist nicht in Bearbeitung.").arg(field.Label()),
            field.FieldName);

    CheckTextFits(value, field.DataType, field.Size, field.Label(), field.FieldName);
    Variant converted = ToFieldValue(value, field.DataType, field.Size);
    fModified = true;
    if (EditValue(field) == converted)
        return;
    fValues[field.Index()] = std::move(converted);
    fCalculatedRow = kNoRow;
    InternalFieldChanged(field);
    if (!ControlsDisabled()) {
        Q_EMIT DataChanged(&field);
        ForEachDetail(&TDataSet::FollowMaster);
    }
    if (field.OnChange)
        std::function(field.OnChange)(field);
}

int TDataSet::ViewRow(int storedRow) const {
    return fState == kDS_Insert && storedRow >= fRow ? storedRow + 1 : storedRow;
}

int TDataSet::FetchRows(int wanted) {
    return IsActive() ? InternalFetch(wanted) + (fState == kDS_Insert ? 1 : 0) : 0;
}

bool TDataSet::AllRowsFetched() const {
    return !IsActive() || InternalAllFetched();
}

// Notifications

void TDataSet::Fire(const TDataSetEvent& event) {
    // A copy runs, because a handler may replace itself.
    if (event)
        TDataSetEvent{event}(this);
}

void TDataSet::NotifyRow() {
    if (ControlsDisabled())
        return;
    Q_EMIT DataChanged(nullptr);
    ForEachDetail(&TDataSet::FollowMaster);
}

void TDataSet::NotifyRows() {
    if (!ControlsDisabled())
        Q_EMIT RowsChanged();
    NotifyRow();
}

void TDataSet::SetState(EDataSetState state) {
    fState = state;
    fModified = false;
    fCalculatedRow = kNoRow;
    if (!ControlsDisabled())
        Q_EMIT StateChanged();
}

void TDataSet::DisableControls() {
    ++fDisableCount;
}

void TDataSet::EnableControls() {
    if (fDisableCount == 0 || --fDisableCount > 0)
        return;
    Q_EMIT StateChanged();
    NotifyRows();
}

// Opening

void TDataSet::CheckActive() const {
    if (!IsActive())
        throw EDatabaseError("Der Vorgang ist nicht möglich, weil die Tabelle nicht geöffnet ist.");
}

void TDataSet::SetRow(int row) {
    fRow = row;
    fBof = fEof = row < 0;
    fCalculatedRow = kNoRow;
}

/// Selects the rows and stands on the first. A failure leaves the dataset closed.
void TDataSet::Select() {
    fMasterValues = MasterValues();
    SetRow(-1);
    try {
        InternalOpen();
        SetRow(InternalFetch(1) > 0 ? 0 : -1);
        fBof = true;
    } catch (...) {
        InternalClose();
        SetState(kDS_Inactive);
        NotifyRows();
        throw;
    }
}

void TDataSet::Open() {
    if (IsActive())
        return;
    Fire(BeforeOpen);
    if (IsActive())
        return;
    Select();
    SetState(kDS_Browse);
    NotifyRows();
    Fire(AfterOpen);
    if (IsActive())
        Fire(AfterScroll);
}

void TDataSet::Close() {
    if (!IsActive())
        return;
    Fire(BeforeClose);
    ForEachDetail(&TDataSet::Cancel);
    InternalClose();
    SetRow(-1);
    SetState(kDS_Inactive);
    NotifyRows();
    Fire(AfterClose);
}

void TDataSet::SetActive(bool active) {
    active ? Open() : Close();
}

void TDataSet::Requery() {
    CheckBrowseMode();
    Select();
    NotifyRows();
    Fire(AfterScroll);
}

void TDataSet::Reselect(const std::function<std::optional<int>()>& locate) {
    const int oldRow = std::max(fRow, 0);
    Select();
    const std::optional<int> row = locate();
    const int wanted = row.value_or(oldRow);
    SetRow(std::min(wanted, InternalFetch(wanted + 1) - 1));
    fBof = fRow <= 0;
    NotifyRows();
    if (!row)
        Fire(AfterScroll);
}

void TDataSet::Refresh() {
    RefreshAt(nullptr);
}

bool TDataSet::RefreshAt(const Variant& wanted) {
    CheckActive();
    FinishEditing();
    const TField* keyField = FindField(KeyField);
    const Variant current = keyField ? keyField->Value() : Variant();
    const auto find = [this](const Variant& key) -> std::optional<int> {
        if (key.IsNull() || IsEmpty())
            return {};
        return InternalFind({{FieldByName(KeyField), key}}, 0);
    };
    const bool elsewhere = !wanted.IsNull() && !(wanted == current);
    bool found = false;
    Reselect([&]() -> std::optional<int> {
        if (const auto row = elsewhere ? find(wanted) : std::nullopt) {
            found = true;
            return row;
        }
        const auto row = find(current);
        found = !elsewhere && row;
        return row;
    });
    if (elsewhere && found)
        Fire(AfterScroll);
    Fire(AfterRefresh);
    return wanted.IsNull() || found;
}

void TDataSet::RefreshRecord() {
    CheckActive();
    FinishEditing();
    if (IsEmpty())
        return;
    if (!InternalReload(fRow))
        return Refresh();
    fCalculatedRow = kNoRow;
    NotifyRow();
}

// Moving

void TDataSet::FinishEditing() {
    if (!IsEditing())
        return;
    if (fPosting)
        throw EDatabaseError("Der Datensatz kann nicht verlassen werden, während er gespeichert wird.");
    UpdateRecord();
    fModified ? Post() : Cancel();
}

void TDataSet::CheckBrowseMode() {
    FinishEditing();
    ForEachDetail(&TDataSet::CheckBrowseMode);
}

/// Goes to the row, or as near to it as there are rows.
void TDataSet::ScrollTo(int row) {
    Fire(BeforeScroll);
    CheckActive();
    const int count = InternalFetch(row == kAllRows ? row : row + 1);
    SetRow(std::min(std::max(row, 0), count - 1));
    fBof |= row < 0;
    fEof |= row >= count;
    NotifyRow();
    Fire(AfterScroll);
}

void TDataSet::MoveTo(int index) {
    CheckActive();
    CheckBrowseMode();
    ScrollTo(index);
}

void TDataSet::First() {
    FollowMaster();
    MoveTo(-1);
}

void TDataSet::Last() {
    FollowMaster();
    MoveTo(kAllRows);
}

void TDataSet::Next() {
    CheckActive();
    CheckBrowseMode();
    ScrollTo(fRow + 1);
}

void TDataSet::Prior() {
    CheckActive();
    CheckBrowseMode();
    ScrollTo(fRow - 1);
}

int TDataSet::RecordCount() {
    FollowMaster();
    return IsActive() ? InternalCount() : 0;
}

// Searching

std::optional<int> TDataSet::FindRow(const QString& fields, const Variant& values, unsigned options) {
    CheckActive();
    FollowMaster();
    const QStringList names = SplitNames(fields);
    const CRow wanted = values.IsArray() ? values.Items() : CRow{values};
    if (std::ssize(wanted) != names.size())
        throw EDatabaseError(QString("Die Suche nach \"%1\" braucht für jedes Feld einen Wert.").arg(fields));

    std::vector<CMatch> matches;
    for (const QString& name : names) {
        TField* field = FieldByName(name);
        try {
            matches.push_back({field, ToFieldValue(wanted[matches.size()], field->DataType, 0)});
        } catch (const EConvertError&) {
            return {}; // No row holds a value that the field cannot hold.
        }
    }
    const std::optional<int> row = InternalFind(matches, options);
    if (!row)
        return {};
    InternalFetch(*row + 1);
    return ViewRow(*row);
}

bool TDataSet::Locate(const QString& fields, const Variant& values, unsigned options) {
    CheckBrowseMode();
    const std::optional<int> row = FindRow(fields, values, options);
    if (row)
        ScrollTo(*row);
    return row.has_value();
}

Variant TDataSet::Lookup(const QString& fields, const Variant& values, const QString& resultFields) {
    const std::optional<int> row = FindRow(fields, values);
    if (!row)
        return nullptr;
    CRow results;
    for (const QString& name : SplitNames(resultFields))
        results.push_back(ValueAt(*row, *FieldByName(name)));
    return results.size() == 1 ? results.front() : Variant(std::move(results));
}

TBookmark TDataSet::GetBookmark() const {
    if (IsEmpty())
        return nullptr;
    const TField* key = FindField(KeyField);
    return key ? key->Value() : Variant(fRow);
}

bool TDataSet::GotoBookmark(const TBookmark& bookmark) {
    if (bookmark.IsNull() || !IsActive())
        return false;
    CheckBrowseMode();
    if (GetBookmark() == bookmark) {
        fEof = false;
        return true;
    }
    if (FindField(KeyField))
        return Locate(KeyField, bookmark);
    const int row = bookmark.ToInt();
    if (row < 0 || InternalFetch(row + 1) <= row)
        return false;
    ScrollTo(row);
    return true;
}

// Editing

bool TDataSet::CanModify() const {
    return !fReadOnly && InternalCanModify();
}

void TDataSet::SetReadOnly(bool readOnly) {
    if (std::exchange(fReadOnly, readOnly) != readOnly && !ControlsDisabled())
        Q_EMIT StateChanged();
}

void TDataSet::CheckCanModify() const {
    CheckActive();
    if (!CanModify())
        throw EDatabaseError("Diese Daten sind schreibgeschützt und können nicht geändert werden.");
}

void TDataSet::Insert() {
    BeginInsert(false, nullptr);
}

void TDataSet::Append() {
    BeginInsert(true, nullptr);
}

void TDataSet::Duplicate() {
    CheckBrowseMode();
    if (IsEmpty())
        throw EDatabaseError("Es gibt keinen Datensatz, der kopiert werden könnte.");
    const TField* key = FindField(KeyField);
    CRow copy;
    for (const TField* field : fFields) {
        const bool isCopied = field != key && field->Kind != kFK_Calculated && field->IsDuplicated;
        copy.push_back(isCopied ? NullIfEmpty(field->Value()) : nullptr);
    }
    BeginInsert(false, &copy);
}

void TDataSet::BeginInsert(bool atEnd, const CRow* copy) {
    CheckCanModify();
    CheckBrowseMode();
    Fire(BeforeInsert);
    StoreNewMaster();
    FollowMaster();
    Fire(BeforeScroll);
    CheckActive();

    for (const TField* field : fFields) {
        const int index = field->Index();
        fOldValues[index] = nullptr;
        fValues[index] = copy ? (*copy)[index] : ToFieldValue(field->DefaultValue, field->DataType, field->Size);
    }
    for (const CMatch& link : MasterMatches())
        fValues[link.Field->Index()] = link.Value;
    InternalInitRow(fValues);

    fRowBeforeInsert = fRow;
    fAppending = atEnd;
    SetRow(atEnd ? InternalFetch(0) : std::max(fRow, 0));
    fState = kDS_Insert;
    try {
        // Nobody is to see the row before it is complete.
        const QScopedValueRollback quiet(fDisableCount, fDisableCount + 1);
        Fire(OnNewRecord);
    } catch (...) {
        DropEdit();
        throw;
    }
    // A copy keeps its values; what a new row is given counts only where it has none.
    for (std::size_t index = 0; copy && index < copy->size(); ++index) {
        if (!(*copy)[index].IsNull())
            fValues[index] = (*copy)[index];
    }
    SetState(fState);
    fModified = copy != nullptr;
    NotifyRows();
    Fire(AfterInsert);
    Fire(AfterScroll);
}

void TDataSet::Edit() {
    if (IsEditing())
        return;
    CheckCanModify();
    if (IsEmpty())
        return Insert();
    Fire(GuardEdit);
    Fire(BeforeEdit);
    if (fState != kDS_Browse || IsEmpty())
        return;
    if (!InternalReload(fRow)) {
        Refresh();
        throw EDatabaseError("Der Datensatz wurde inzwischen an anderer Stelle gelöscht.");
    }
    for (const TField* field : fFields) {
        const bool later = field->IsBlob() || field->Kind == kFK_Calculated;
        fOldValues[field->Index()] = later ? Variant() : NullIfEmpty(InternalValue(fRow, *field));
    }
    fValues = fOldValues;
    SetState(kDS_Edit);
    Fire(AfterEdit);
}

void TDataSet::UpdateRecord() {
    std::exception_ptr failure;
    if (IsEditing())
        Q_EMIT UpdateData(failure);
    if (failure)
        std::rethrow_exception(failure);
}

void TDataSet::CheckRequired() {
    for (const TField* field : fFields) {
        if (field->Required && field->Kind == kFK_Data && EditValue(*field).IsNull())
            RefuseMissing(*field);
    }
}

QString TDataSet::MissingText(const TField& field) {
    return QString("Bitte füllen Sie das Feld \"%1\" aus.")
        .arg(field.DialogLabel.isEmpty() ? field.Label() : field.DialogLabel);
}

void TDataSet::RefuseMissing(const TField& field) {
    throw EDatabaseError(MissingText(field), field.FieldName);
}

void TDataSet::Write() {
    CheckRequired();
    if (fState == kDS_Insert) {
        SetRow(InternalInsert(fAppending ? kAtEnd : fRow, fValues));
    } else {
        InternalUpdate(fRow, fOldValues, fValues);
        SetRow(InternalPlaceUpdated(fRow));
    }
}

void TDataSet::Attempt(void (TDataSet::*work)(), const TDataSetErrorEvent& onError) {
    for (;;) {
        try {
            return (this->*work)();
        } catch (const EDatabaseError& error) {
            EDataAction action = kDA_Fail;
            if (onError)
                TDataSetErrorEvent{onError}(this, error, action);
            if (action == kDA_Fail)
                throw;
            if (action == kDA_Abort)
                throw EAbort();
        }
    }
}

void TDataSet::Post() {
    if (fPosting)
        return; // A handler asks for what is already under way.
    if (!IsEditing())
        throw EDatabaseError("Es gibt nichts zu speichern: Der Datensatz ist nicht in Bearbeitung.");
    const int row = fRow;
    {
        const QScopedValueRollback posting(fPosting, true);
        UpdateRecord();
        Fire(BeforePost);
        if (IsEditing())
            Fire(GuardPost);
        if (!IsEditing())
            return; // The handler has cancelled.
        Attempt(&TDataSet::Write, OnPostError);
    }
    const bool rowsChanged = fState == kDS_Insert || fRow != row;
    SetState(kDS_Browse);
    rowsChanged ? NotifyRows() : NotifyRow();
    Fire(AfterPost);
}

std::function<void()> TDataSet::RememberEdit() {
    TField* key = FindField(KeyField);
    if (!IsEditing() || !key)
        return [] {};
    return [this, alive = QPointer(this), key, state = fState, row = fRow, values = fValues, oldValues = fOldValues,
            modified = fModified] {
        if (!alive || !IsActive() || fState == kDS_Insert)
            return;
        const std::optional<int> stored = InternalFind({{key, values[key->Index()]}}, 0);
        if (state == kDS_Insert) {
            if (stored)
                InternalForget(*stored);
            const int count = InternalFetch(row);
            fRowBeforeInsert = std::min(fRowBeforeInsert, count - 1);
            SetRow(std::min(row, count));
        } else if (stored) {
            SetRow(*stored);
        } else {
            return;
        }
        fValues = values;
        fOldValues = oldValues;
        SetState(state);
        fModified = modified;
        NotifyRows();
    };
}

void TDataSet::DropEdit() {
    const bool inserting = fState == kDS_Insert;
    if (inserting)
        SetRow(fRowBeforeInsert);
    SetState(kDS_Browse);
    inserting ? NotifyRows() : NotifyRow();
}

void TDataSet::Cancel() {
    if (!IsEditing())
        return;
    Fire(BeforeCancel);
    if (!IsEditing())
        return;
    const bool inserting = fState == kDS_Insert;
    DropEdit();
    Fire(AfterCancel);
    if (inserting)
        Fire(AfterScroll);
}

void TDataSet::Delete() {
    if (fState == kDS_Insert)
        return Cancel();
    CheckCanModify();
    if (IsEmpty())
        throw EDatabaseError("Es gibt keinen Datensatz, der gelöscht werden könnte.");
    Fire(GuardDelete);
    Fire(BeforeDelete);
    if (IsEmpty())
        return;
    ForEachDetail(&TDataSet::Cancel);
    Attempt(&TDataSet::DeleteCurrent, OnDeleteError);

    const int row = fRow;
    const int count = InternalFetch(row + 1);
    SetRow(std::min(row, count - 1));
    SetState(kDS_Browse);
    NotifyRows();
    Fire(AfterDelete);
    Fire(AfterScroll);
}

// Master and detail

void TDataSet::SetMaster(TDataSource* master, const QString& link) {
    FinishEditing();
    if (fMaster)
        fMaster->fDetails.removeAll(this);
    fMaster = master;
    fLinks.clear();
    if (master) {
        master->fDetails.append(this);
        for (const QString& pair : SplitNames(link))
            fLinks.push_back({pair.section(u'=', 0, 0).trimmed(), pair.section(u'=', -1).trimmed()});
    }
    if (IsActive())
        Requery();
}

TDataSet* TDataSet::MasterDataSet() const {
    return fMaster ? fMaster->DataSet() : nullptr;
}

CRow TDataSet::MasterValues() const {
    const TDataSet* master = MasterDataSet();
    CRow values;
    for (const CLink& link : fLinks)
        values.push_back(master && master->IsActive() ? NullIfEmpty(master->FieldByName(link.Master)->Value())
                                                      : nullptr);
    return values;
}

std::vector<TDataSet::CMatch> TDataSet::MasterMatches() const {
    std::vector<CMatch> matches;
    for (Variant& value : MasterValues())
        matches.push_back({FieldByName(fLinks[matches.size()].Detail), std::move(value)});
    return matches;
}

void TDataSet::StoreNewMaster() {
    TDataSet* master = MasterDataSet();
    if (!master || fLinks.empty())
        return;
    if (master->IsEmpty())
        throw EDatabaseError("Bitte legen Sie zuerst den übergeordneten Datensatz an.");
    if (master->State() == kDS_Insert && !master->fPosting) {
        master->Post();
        master->Edit();
    }
}

void TDataSet::FollowMaster() {
    if (!fLinks.empty() && IsActive() && !fPosting && MasterValues() != fMasterValues)
        Requery();
}

void TDataSet::ForEachDetail(void (TDataSet::*work)()) {
    // By index and on a copy, because handlers may add or remove sources and details.
    for (std::size_t index = 0; index < fSources.size(); ++index) {
        const QList<QPointer<TDataSet>> details = fSources[index]->fDetails;
        for (TDataSet* detail : details) {
            if (detail && detail != this)
                (detail->*work)();
        }
    }
}

// What descendants may replace

bool TDataSet::OrderBy(const TField&, bool) {
    return false;
}

std::pair<TField*, bool> TDataSet::CurrentOrder() const {
    return {nullptr, true};
}

int TDataSet::InternalCount() {
    return InternalFetch(kAllRows);
}

std::optional<int> TDataSet::InternalFind(const std::vector<CMatch>& matches, unsigned options) {
    for (int row = 0; InternalFetch(row + 1) > row; ++row) {
        const auto holds = [&](const CMatch& match) {
            const TField& field = *match.Field;
            return ValueMatches(field.Kind == kFK_Calculated ? CalculatedValue(ViewRow(row), field)
                                                             : InternalValue(row, field),
                                match.Value, options);
        };
        if (std::ranges::all_of(matches, holds))
            return row;
    }
    return {};
}

bool TDataSet::InternalReload(int) {
    return true;
}

void TDataSet::InternalInitRow(CRow&) {}
