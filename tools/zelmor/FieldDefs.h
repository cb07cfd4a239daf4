#pragma once

#include "BTL/FormCreator.h"
#include "Data/MemTable.h"
#include "tools/zelmor/Base_Forms.h"

namespace RO {
class ADatabase;
struct CObjectDef;
} // namespace RO
class TCTL_DBGrid;
namespace DB {
class CFilterManager;
}
namespace ZLM {
class CFilterMenu;
}
class TCTL_DBNavigator;

/// The columns of one table as rows: how each is presented, and in custom mode the custom columns themselves, which
/// the user adds, renames, retypes and drops.
class TZLM_FieldDefs_DM : public TDataModule {
    Q_OBJECT
public:
    explicit TZLM_FieldDefs_DM(QObject* owner = nullptr);

    void LoadFieldDefs(const RO::CObjectDef& def, bool custom);
    /// Stores the presentation, and in custom mode the custom columns first. Raises, keeping the rows, when that
    /// fails.
    void SaveFieldDefs(RO::ADatabase& database, int classNo);
    void SetDefinitionColumnsReadOnly(bool readOnly);

    TMemTable fFieldDefs{this};
    TMemTable fLU_YesNo{this};
    TMemTable fLU_FieldTypes{this};

private:
    void CreateDatasets();
    /// Gives a row the labels that follow its name.
    void FollowFieldName();
    void CheckDisplayLabels();
    void WriteFieldDefs(RO::ADatabase& database, int classNo);
    void TakeNewColumns();
    void FieldNameChange(TField& field);
    void BeforePost();

    const RO::CObjectDef* fDef = nullptr;
    bool fCustom = false;
    bool fLoading = false;
    bool fInNameChange = false;
};

/// Edits the field definitions of one table, in the standard or the custom mode.
class TZLM_FieldDefs_DLG : public TZLM_Base_FormM {
    Q_OBJECT
public:
    explicit TZLM_FieldDefs_DLG(QObject* owner = nullptr);

    /// True when closed with OK, after everything was stored.
    bool Execute(RO::ADatabase& database, int classNo, bool custom);
    void SaveAndClose();

private:
    RO::ADatabase* fDatabase = nullptr;
    int fClassNo = -1;
    TDataSource fDataSource{this};
    TCTL_DBGrid* fDBGrid;
    TCTL_DBNavigator* fDBNavigator;
    ZLM::CFilterMenu* fFilterMenu;
    DB::CFilterManager* fFilter = nullptr;
};

extern BTL::GAuto_FormCreator<TZLM_FieldDefs_DM> gTZLM_FieldDefs_DM;
extern BTL::GAuto_FormCreator<TZLM_FieldDefs_DLG> gTZLM_FieldDefs_DLG;
