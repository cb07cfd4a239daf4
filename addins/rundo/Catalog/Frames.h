#pragma once

#include "addins/rundo/FRM_Base_DBFrame.h"

class QFormLayout;
class TCTL_DBLookupCombo;

// The record frames of the catalogue editor: the record of the selected node, on the right of the tree. A question
// below an object class shows the question itself, a measure below an answer the measure.

/// A catalogue frame: the designation, required, on the first page, and the notes.
class TFRM_ACatalogue : public TFRM_Base_DBFramePC {
    Q_OBJECT
public:
    TCTL_DBEdit* fDBEd_Dsgn;

protected:
    TFRM_ACatalogue(TDM_ATable* dataModule, const QString& page, const QString& designation, int helpContext);

    /// The layout of the first page, where derived frames add their fields.
    QFormLayout* Form() const { return fForm; }
    /// An edit of a field on the first page; a required one has a bold label.
    TCTL_DBEdit* AddEdit(const QString& field, const QString& label, bool required = false);
    /// A lookup of a field that refers to another table.
    TCTL_DBLookupCombo* AddLookup(const QString& field, const QString& label, bool required = false);
    /// The notes, below the other fields.
    void AddMemo();
    /// The page "Extras" with the ten free fields, hidden.
    void AddExtras();

    void DoShowRecord() override;
    void CheckRecord() override;

private:
    QFormLayout* fForm;
};

class TFRM_ObjectClass : public TFRM_ACatalogue {
    Q_OBJECT
public:
    explicit TFRM_ObjectClass(TDM_ATable* dataModule);
};

class TFRM_Question : public TFRM_ACatalogue {
    Q_OBJECT
public:
    explicit TFRM_Question(TDM_ATable* dataModule);

    TCTL_DBLookupCombo* fDBLCB_Category;
};

/// The risk indicators show while the setting "Riskindicator" is on.
class TFRM_Answer : public TFRM_ACatalogue {
    Q_OBJECT
public:
    explicit TFRM_Answer(TDM_ATable* dataModule);

    void Activate() override;

    TCTL_DBLookupCombo* fDBLCB_Valence;
    TCTL_DBEdit* fDBEd_Weight;
    TCTL_DBLookupCombo* fDBLCB_HazardClass;
    /// The risk indicators before and after the measures.
    QList<QWidget*> fRiskIndicators;
};

class TFRM_SecurityMeasure : public TFRM_ACatalogue {
    Q_OBJECT
public:
    explicit TFRM_SecurityMeasure(TDM_ATable* dataModule);

    TCTL_DBLookupCombo* fDBLCB_SecurityMeasureKind;
    TCTL_DBLookupCombo* fDBLCB_Precedence;
    TCTL_DBLookupCombo* fDBLCB_Category;
};
