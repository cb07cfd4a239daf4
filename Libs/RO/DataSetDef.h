#pragma once

#include "RO/Database.h"

class QWidget;

namespace RO {

/// Which of its class's rows and columns a dataset shows, where the form has not given it a statement of its own.
enum ESelectMode {
    /// The main view, read-only, as a source of texts for keys.
    kSM_Lookup = 0,
    /// The main view; its texts for keys follow the keys while a row is edited.
    kSM_MainView = 1,
    /// The main view; only the texts named in `Lookups` follow their keys.
    kSM_MainView_NoLuDS = 2,
    /// The table's own columns.
    kSM_All = 3,
};
/// Whether the dataset writes its class's table.
enum ERequestMode { kRM_ReadOnly = 0, kRM_RequestLive = 1 };
/// Whether the dataset's fields take labels, looks, defaults and requirements from the definition.
enum EFieldMode { kFM_AsSelected = 0, kFM_InitFields = 1 };

/// Applies the definitions of the dataset classes to a form's data controls: a hint where a control has none, the
/// field's dialog label for a label of the control that has no text, and the list of a code table for a lookup combo
/// of a reference that has none yet.
void ApplyDatabaseDefInForm(QWidget* form, ADatabase* database);

} // namespace RO

/// Binds a query of a form to the definition of a record class, named by its table or main view: the query gets the
/// class's statement unless it has its own, its key, generator and table to write, the labels and looks of the
/// class's fields, the texts that follow keys, and the rules of the engine for what it writes: the bookkeeping
/// columns, the default row that is never deleted, and errors in the words of the definitions.
///
/// Secret columns are not for a bound query: they stay hidden and read-only. A definition outlives nothing: when it
/// ends, its query keeps what it was given but no longer follows the engine's rules.
class TRO_DataSetDef : public QObject {
    Q_OBJECT
public:
    explicit TRO_DataSetDef(QObject* owner = nullptr);
    ~TRO_DataSetDef() override;

    /// The table or main view of the class.
    QString ROM_Name;
    RO::ESelectMode SelectMode = RO::kSM_MainView;
    RO::ERequestMode RequestMode = RO::kRM_RequestLive;
    RO::EFieldMode FieldMode = RO::kFM_InitFields;
    /// Texts of the main view that follow their keys also in `kSM_MainView_NoLuDS` and `kSM_All`.
    QStringList Lookups;

    void setDataSet(TCTL_Query* dataSet);
    TCTL_Query* DataSet() const { return fDataSet; }
    void setConnection(RO::ADatabase* database);
    RO::ADatabase* Connection() const { return fDatabase; }

    /// Binds the query as said above, closing it first; once for each query. Does nothing without a query, a
    /// database or a class of that name, which `getObjectDef` then answers with null.
    void InitDataSet();
    /// Null while the name is no table or main view of the database.
    const RO::CObjectDef* getObjectDef() const;
    /// -1 without a definition.
    int getClassNo() const;
    /// The bound query is the class's main dataset, in whose rows the engine finds the current record.
    void setIsMain(bool isMain);
    bool getIsMain() const { return fIsMain; }
    /// Opens the query, bound first if need be, or closes it.
    void setActive(bool active);

private:
    void Unbind();
    void InstallRules(RO::CRecordManager& table);
    void UpdateMain();
    /// The class's table row of the query's values; fields the query lacks are null.
    CRow TableRow(const CRow& values) const;

    QPointer<TCTL_Query> fDataSet;
    QPointer<RO::ADatabase> fDatabase;
    std::shared_ptr<RO::CEngine> fEngine;
    const RO::CObjectDef* fBoundDef = nullptr;
    /// By field of the class's table, the query's field index, or -1.
    std::vector<int> fFieldIndex;
    bool fIsMain = false;
};
