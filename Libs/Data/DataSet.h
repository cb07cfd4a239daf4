#pragma once

#include "Data/Field.h"

#include <QObject>
#include <QPointer>
#include <QStringList>

#include <memory>
#include <optional>
#include <unordered_map>

class TDataSource;

enum EDataSetState { kDS_Inactive, kDS_Browse, kDS_Insert, kDS_Edit };

/// What an error handler wants done: raise the error, raise `EAbort`, or try again.
enum EDataAction { kDA_Fail, kDA_Abort, kDA_Retry };

enum ELocateOption : unsigned { kLO_CaseInsensitive = 1, kLO_PartialKey = 2 };

/// The values of one row, by field index.
using CRow = std::vector<Variant>;

/// Finds a row again, also after a refresh: its key where the dataset has one, else its position.
using TBookmark = Variant;

using TDataSetEvent = std::function<void(TDataSet*)>;
using TDataSetErrorEvent = std::function<void(TDataSet*, const EDatabaseError&, EDataAction&)>;

/// Rows with one current row, which can be edited. Descendants supply the rows by index, as they are asked for.
///
/// Moving, refreshing and starting another edit first post a pending change (or drop an untouched one). Closing
/// drops it. A failed post leaves the state and the input as they were.
class TDataSet : public QObject {
    Q_OBJECT
public:
    explicit TDataSet(QObject* owner = nullptr);
    ~TDataSet() override;

    // Fields. Names ignore case. Opening adds those that the source delivers and the dataset lacks.
    TField* AddField(const QString& name, EFieldType type, int size = 0, EFieldKind kind = kFK_Data);
    /// Closes the dataset and frees its fields, before it is given other columns.
    void ClearFields();
    const std::vector<TField*>& Fields() const { return fFields; }
    TField* FindField(QStringView name) const;
    TField* FindField(const QString& name) const { return FindField(QStringView(name)); }
    /// Raises `EDatabaseError` when there is no such field.
    TField* FieldByName(const QString& name) const;
    void SetFieldValue(const QString& name, const Variant& value) { FieldByName(name)->SetValue(value); }

    void Open();
    void Close();
    void SetActive(bool active);
    bool IsActive() const { return State() != kDS_Inactive; }
    EDataSetState State() const { return fState; }
    bool IsEditing() const { return State() == kDS_Insert || State() == kDS_Edit; }
    /// Reads the rows again and stays on the current one, or near its place when it is gone.
    void Refresh();
    /// As `Refresh`, but goes to the row of `key` among the new rows in the same step, as a list does that opens in a
    /// new order on a row it remembers: the current row is not looked for first. Where there is no row of that key it
    /// stays on the current one, and answers false.
    bool RefreshAt(const Variant& key);
    /// Reads the current row again.
    void RefreshRecord();

    // At either end the current row stays, and Bof or Eof becomes true.
    void First();
    void Last();
    void Next();
    void Prior();
    void MoveTo(int index);
    bool Bof() const { return fBof; }
    bool Eof() const { return fEof; }
    bool IsEmpty() const { return fRow < 0; }
    int RecordCount();
    /// Of the current row, from 0; -1 without one.
    int RowIndex() const { return fRow; }

    /// Moves to the first row with these values, or stays. Several fields are separated by ";" and take an array.
    bool Locate(const QString& fields, const Variant& values, unsigned options = 0);
    /// What a field that must be filled says when it is not, and the error that says it.
    static QString MissingText(const TField& field);
    [[noreturn]] static void RefuseMissing(const TField& field);
    /// The result fields of that row (an array for several) without moving; null when there is none.
    Variant Lookup(const QString& fields, const Variant& values, const QString& resultFields);
    /// The index of that row, without moving or posting.
    std::optional<int> FindRow(const QString& fields, const Variant& values, unsigned options = 0);
    TBookmark GetBookmark() const;
    bool GotoBookmark(const TBookmark& bookmark);

    void Insert();
    void Append();
    /// Inserts a copy of the current row, all but its key.
    void Duplicate();
    /// On an empty dataset this inserts.
    void Edit();
    void Post();
    void Cancel();
    void Delete();
    /// Has the controls store what the user has typed and not yet left.
    void UpdateRecord();
    /// Posts the pending change of this dataset and of its details, or drops an untouched one.
    void CheckBrowseMode();
    /// The answer brings the present editing back with all its input, after its post has been rolled back.
    std::function<void()> RememberEdit();
    /// Whether a field was set since the editing began.
    bool Modified() const { return fModified; }
    /// For a control into which the user is typing.
    void MarkModified() {
        fModified = IsEditing();
        ++fInputCount;
    }
    /// Grows with every input of the user through a control, so that a dialog can tell whether anything was entered
    /// while it was shown.
    int InputCount() const { return fInputCount; }
    bool CanModify() const;
    void SetReadOnly(bool readOnly);
    bool IsReadOnly() const { return fReadOnly; }

    /// Shows only the rows of the master's current row; a link is "DETAIL_FIELD=MASTER_FIELD", several separated by
    /// ";". A new row takes the master's values, and a new master is stored before its first detail.
    void SetMaster(TDataSource* master, const QString& link);

    /// Holds back the signals below; the calls nest. Meanwhile a detail follows only when it is walked or searched.
    void DisableControls();
    void EnableControls();
    bool ControlsDisabled() const { return fDisableCount > 0; }

    // For views, which show rows without moving the current one.
    /// The number of rows known so far, after fetching at least `wanted` if there are that many.
    int FetchRows(int wanted);
    bool AllRowsFetched() const;
    /// A field's value in any known row, pending changes and calculated fields included.
    Variant ValueAt(int row, const TField& field);

    /// Sorts by a field, as a click on a grid's header asks; false when the dataset cannot.
    virtual bool OrderBy(const TField& field, bool ascending);
    /// The field that the rows are sorted by first, and whether ascending.
    virtual std::pair<TField*, bool> CurrentOrder() const;

    /// The field that identifies a row; may be empty.
    QString KeyField;
    /// What messages call a row, such as "Kunde".
    QString DisplayName;

    // One handler each, which other code may read and replace. A Before handler refuses by raising.
    TDataSetEvent BeforeOpen, AfterOpen, BeforeClose, AfterClose, BeforeScroll, AfterScroll;
    TDataSetEvent BeforeInsert, OnNewRecord, AfterInsert, BeforeEdit, AfterEdit;
    TDataSetEvent BeforePost, AfterPost, BeforeCancel, AfterCancel, BeforeDelete, AfterDelete;
    TDataSetEvent AfterRefresh, OnCalcFields;
    TDataSetErrorEvent OnPostError, OnDeleteError;
    /// The checks of whoever answers for the table, which refuse by raising; nobody else replaces them.
    TDataSetEvent GuardEdit, GuardPost, GuardDelete;

Q_SIGNALS:
    void StateChanged();
    /// Rows have come, gone or changed their order.
    void RowsChanged();
    /// Another row is current (`field` is null), or a value of the current row has changed.
    void DataChanged(TField* field);
    /// Before a post: a control stores what the user has typed and not yet left. It reports a bad input through
    /// `failure`, as no exception may pass through a signal.
    void UpdateData(std::exception_ptr& failure);

protected:
    /// One "field = value" of a search or of the link to the master.
    struct CMatch {
        TField* Field;
        Variant Value;
    };

    /// Selects the rows; also for a refresh, and when the master has moved, with no `InternalClose` before.
    virtual void InternalOpen() = 0;
    virtual void InternalClose() = 0;
    virtual int InternalFetch(int wanted) = 0;
    virtual bool InternalAllFetched() const = 0;
    /// A stored value of a known row.
    virtual Variant InternalValue(int row, const TField& field) = 0;
    /// By default these two go through all rows.
    virtual int InternalCount();
    virtual std::optional<int> InternalFind(const std::vector<CMatch>& matches, unsigned options);
    /// Reads one row again; false when it is gone.
    virtual bool InternalReload(int row);
    /// Fills a new row after the defaults and the master's values, such as with its key.
    virtual void InternalInitRow(CRow& values);
    /// Stores a new row, which then stands at `row`. With `kAtEnd` the answer is where it stands.
    virtual int InternalInsert(int row, const CRow& values) = 0;
    /// A memo or picture that nobody has asked for is empty (`kVar_Empty`) in both rows.
    virtual void InternalUpdate(int row, const CRow& oldValues, const CRow& values) = 0;
    /// Where the row stands that has just been updated.
    virtual int InternalPlaceUpdated(int row) { return row; }
    virtual void InternalDelete(int row) = 0;
    /// Takes out a row whose insert has been rolled back.
    virtual void InternalForget(int /*row*/) {}
    virtual bool InternalCanModify() const { return true; }
    /// Runs when a value of the row being edited has changed, before the field's `OnChange`.
    virtual void InternalFieldChanged(TField& /*field*/) {}

    static constexpr int kAtEnd = -1;
    /// What the link to the master asks of the rows now; empty without a master.
    std::vector<CMatch> MasterMatches() const;
    /// Selects the rows again and goes to the first.
    void Requery();
    /// As `Refresh`, but `locate` says where the current row stands among the new ones.
    void Reselect(const std::function<std::optional<int>()>& locate);

private:
    friend class TField;
    friend class TDataSource;

    /// Hashes and compares names without regard to case, and without making a copy of them.
    struct CNameTraits {
        using is_transparent = void;
        std::size_t operator()(QStringView name) const;
        bool operator()(QStringView left, QStringView right) const;
    };
    /// One pair of fields in the link to the master.
    struct CLink {
        QString Detail;
        QString Master;
    };
    static constexpr int kNoRow = -2;

    void Fire(const TDataSetEvent& event);
    void CheckActive() const;
    void CheckCanModify() const;
    void FinishEditing();
    void Select();
    void SetRow(int row);
    void ScrollTo(int row);
    void NotifyRow();
    void NotifyRows();
    void SetState(EDataSetState state);

    Variant CurrentValue(const TField& field);
    const Variant& EditValue(const TField& field);
    Variant CalculatedValue(int row, const TField& field);
    void StoreValue(TField& field, const Variant& value);
    int ViewRow(int storedRow) const;

    void BeginInsert(bool atEnd, const CRow* copy);
    void CheckRequired();
    void Write();
    void DropEdit();
    void Attempt(void (TDataSet::*work)(), const TDataSetErrorEvent& onError);
    void DeleteCurrent() { InternalDelete(fRow); }

    TDataSet* MasterDataSet() const;
    CRow MasterValues() const;
    void StoreNewMaster();
    void FollowMaster();
    void ForEachDetail(void (TDataSet::*work)());

    std::vector<std::unique_ptr<TField>> fOwnedFields;
    std::vector<TField*> fFields;
    std::unordered_map<QString, TField*, CNameTraits, CNameTraits> fFieldsByName;

    EDataSetState fState = kDS_Inactive;
    /// While inserting, the new row stands here and the stored rows from here on are seen one further down.
    int fRow = -1;
    bool fBof = true;
    bool fEof = true;
    bool fReadOnly = false;
    int fDisableCount = 0;

    CRow fValues;
    CRow fOldValues;
    int fRowBeforeInsert = -1;
    bool fAppending = false;
    bool fModified = false;
    int fInputCount = 0;
    bool fPosting = false;

    CRow fCalculated;
    int fCalculatedRow = kNoRow;
    bool fCalculating = false;

    std::vector<TDataSource*> fSources;
    QPointer<TDataSource> fMaster;
    std::vector<CLink> fLinks;
    /// The master's values for which the rows were selected.
    CRow fMasterValues;
};

/// Joins controls and detail datasets to a dataset that can be exchanged or switched off. It repeats its signals.
class TDataSource : public QObject {
    Q_OBJECT
public:
    explicit TDataSource(QObject* owner = nullptr, TDataSet* dataSet = nullptr);
    ~TDataSource() override;

    TDataSet* DataSet() const { return fDataSet; }
    /// The dataset while it is open and the source is enabled, else null.
    TDataSet* ActiveDataSet() const { return State() == kDS_Inactive ? nullptr : fDataSet; }
    void SetDataSet(TDataSet* dataSet);
    void SetEnabled(bool enabled);
    bool IsEnabled() const { return fEnabled; }
    /// `kDS_Inactive` also while disabled.
    EDataSetState State() const;

    /// Whether typing into a control starts editing.
    bool AutoEdit = true;

Q_SIGNALS:
    void StateChanged();
    void RowsChanged();
    void DataChanged(TField* field);
    void UpdateData(std::exception_ptr& failure);

private:
    friend class TDataSet;

    void NotifyAll();

    TDataSet* fDataSet = nullptr;
    bool fEnabled = true;
    QList<QPointer<TDataSet>> fDetails;
};
