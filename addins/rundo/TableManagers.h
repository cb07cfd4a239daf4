#pragma once

#include "Base/Tables/TableManager.h"

namespace P_RU {

/// The rules of one of the module's tables: its key, its running number, what identifies a record, and how a copy
/// is told from its source.
class CTabMgr : public VX::ATableManager {
public:
    enum EAfterDup { kAD_Base, kAD_Designation, kAD_Analysis };

    CTabMgr(int classNo, const QString& idField, const QString& noField, QStringList uniqueFields,
            EAfterDup afterDup = kAD_Base, bool hasTemplateRow = false);

    void GetUniqueFields(QStringList& fields) override;
    void InitRecordAfterDup(TDataSet* dataSet) override;

    /// " - " and the text that marks a copy.
    static QString CopySuffix();

private:
    QStringList fUniqueFields;
    EAfterDup fAfterDup;
};

CTabMgr& TabMgrObjectClass();
CTabMgr& TabMgrCategory();
CTabMgr& TabMgrQuestion();
CTabMgr& TabMgrQuestionList();
CTabMgr& TabMgrAnswer();
CTabMgr& TabMgrSecurityMeasure();
CTabMgr& TabMgrSecurityMeasureList();

} // namespace P_RU
