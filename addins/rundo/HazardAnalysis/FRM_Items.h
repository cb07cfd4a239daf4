#pragma once

#include "addins/rundo/FRM_Base_DBFrame.h"

class QFormLayout;
class QPushButton;
class TCTL_DBLookupCombo;

// The record frames of the analysis editor: the chosen answer, or the measure chosen for it, of the selected node.

namespace P_RU {
/// Lets the user choose an employee; a choice puts the dataset into edit state and writes the employee's name, last
/// name first, and key into the two fields. False when nothing was chosen, which changes nothing.
bool ChooseEmployee(TDataSet* dataSet, const QString& nameField, const QString& idField);
} // namespace P_RU

/// A frame of an analysis's item: its fields on the first page, the ten free fields on the hidden page "Extras".
class TFRM_AAnalysisItem : public TFRM_Base_DBFramePC {
    Q_OBJECT
public:
    TCTL_DBEdit* fDBEd_Dsgn;
    TCTL_DBEdit* fDBEd_Memo = nullptr;

protected:
    TFRM_AAnalysisItem(TDM_ATable* dataModule, const QString& page, int helpContext);

    QFormLayout* Form() const { return fForm; }
    TCTL_DBEdit* AddEdit(const QString& field, const QString& label, bool required = false);
    /// A field that refers to a code table, offered by its texts; a flag without one is a check box.
    QWidget* AddLookup(const QString& field, const QString& label, bool required = false);
    void AddMemoAndExtras();

    void DoShowRecord() override;

private:
    QFormLayout* fForm;
};

/// The chosen answer: its hazard spot, designation, valence, weight and class; the risk indicators show while the
/// setting "Riskindicator" is on.
class TFRM_HazardAnalysisItem : public TFRM_AAnalysisItem {
    Q_OBJECT
public:
    explicit TFRM_HazardAnalysisItem(TDM_ATable* dataModule);

    void Activate() override;

    TCTL_DBEdit* fDBEd_HAZARDSPOT;
    QWidget* fDBLCB_Valence;
    TCTL_DBEdit* fDBEd_Weight;
    TCTL_DBLookupCombo* fDBLCB_HazardClass;
    /// The risk indicators before and after the measures.
    QList<QWidget*> fRiskIndicators;

protected:
    /// The designation is required; a hazard spot left empty is stored as "-".
    void CheckRecord() override;
};

/// A measure of a chosen answer: its kind, urgency, who answers for it, whether and by when it is implemented. It
/// can be edited only once its answer is chosen.
class TFRM_SafetyGuidelineItem : public TFRM_AAnalysisItem {
    Q_OBJECT
public:
    explicit TFRM_SafetyGuidelineItem(TDM_ATable* dataModule);

    QWidget* fDBLCB_SecurityMeasureKind;
    QWidget* fDBLCB_Precedence;
    QPushButton* FBtn_Responsible;
    TCTL_DBEdit* fDBEd_RESPONSIBLE;
    QWidget* fDBDateEd_Implemented;
    QWidget* fDBLCB_IMPLEMENTED;

    /// The user chooses the person responsible among the employees; no choice changes nothing.
    void FBtn_ResponsibleClick();

protected:
    void DoShowRecord() override;
    void CheckRecord() override;
    /// A typed change of a measure whose answer is not yet chosen is taken back.
    void DoFieldChanged() override;

private:
    /// Whether the measure's answer is a stored item.
    bool HasItem() const;
};
