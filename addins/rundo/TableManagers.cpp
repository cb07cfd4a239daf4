#include "addins/rundo/TableManagers.h"

#include "Data/DataSet.h"
#include "VXRO/Classes.h"
#include "addins/rundo/Texts.h"

#include "Platform/DateTime.h"

namespace P_RU {

CTabMgr::CTabMgr(int classNo, const QString& idField, const QString& noField, QStringList uniqueFields,
                 EAfterDup afterDup, bool hasTemplateRow)
    : ATableManager(classNo, idField, noField), fUniqueFields(std::move(uniqueFields)), fAfterDup(afterDup) {
    if (hasTemplateRow)
        fDefaultRecordID = -1;
}

QString CTabMgr::CopySuffix() {
    return " - " + Text(700000604);
}

void CTabMgr::GetUniqueFields(QStringList& fields) {
    fields << fUniqueFields;
}

void CTabMgr::InitRecordAfterDup(TDataSet* dataSet) {
    if (fAfterDup == kAD_Analysis)
        dataSet->SetFieldValue("K_ID", 0);
    ATableManager::InitRecordAfterDup(dataSet);
    switch (fAfterDup) {
    case kAD_Designation:
        dataSet->SetFieldValue("F_DSGN", dataSet->FieldByName("F_DSGN")->AsString() + CopySuffix());
        break;
    case kAD_Analysis:
        dataSet->SetFieldValue("F_DATE", TDateTime::Now());
        dataSet->SetFieldValue("F_TESTER_NAME", Host().GetUserNameW());
        dataSet->SetFieldValue("K_TESTER_ID", -1);
        break;
    case kAD_Base:
        break;
    }
}

CTabMgr& TabMgrObjectClass() {
    static CTabMgr manager(VXRO::kHAObjectClass, "K_ID", "F_NO", {"F_DSGN"}, CTabMgr::kAD_Designation, true);
    return manager;
}

CTabMgr& TabMgrCategory() {
    static CTabMgr manager(VXRO::kHACategory, "K_ID", {}, {"F_DSGN"}, CTabMgr::kAD_Designation);
    return manager;
}

CTabMgr& TabMgrQuestion() {
    static CTabMgr manager(VXRO::kHAQuestion, "K_ID", "F_NO", {"F_DSGN"}, CTabMgr::kAD_Designation, true);
    return manager;
}

CTabMgr& TabMgrQuestionList() {
    static CTabMgr manager(VXRO::kHAQuestionList, "K_ID", "F_ITEM_NO", {"K_OBJECT_CLASS_ID", "K_QUESTION_ID"});
    return manager;
}

CTabMgr& TabMgrAnswer() {
    static CTabMgr manager(VXRO::kHAAnswer, "K_ID", "F_ITEM_NO", {"K_OWNER_ID", "F_DSGN"}, CTabMgr::kAD_Designation,
                           true);
    return manager;
}

CTabMgr& TabMgrSecurityMeasure() {
    static CTabMgr manager(VXRO::kHASecurityMeasure, "K_ID", "F_NO", {"F_DSGN"}, CTabMgr::kAD_Designation, true);
    return manager;
}

CTabMgr& TabMgrSecurityMeasureList() {
    static CTabMgr manager(VXRO::kHASecurityMeasureList, "K_ID", "F_ITEM_NO", {"K_ANSWER_ID", "K_SECURITYMEASURE_ID"});
    return manager;
}

} // namespace P_RU
