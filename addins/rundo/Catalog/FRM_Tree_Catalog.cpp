#include "addins/rundo/Catalog/FRM_Tree_Catalog.h"

#include "DB/Database.h"
#include "Rights/Privileges.h"
#include "VXRO/Classes.h"
#include "addins/rundo/Catalog/DataModules.h"

#include <QTreeWidget>

namespace P_RU {
namespace {

bool May(int classNo, UR::ETablePrivilege privilege) {
    return VX::HasPrivilege(classNo, privilege);
}

/// What a node's user may do on its record class and, where it has children, on theirs. Captions and hints are
/// translation texts, each hint the number after its caption.
CNodeRights RightsOn(int classNo, bool duplicates, int caption, int childClass = -1,
                     UR::ETablePrivilege childPrivilege = UR::kTP_Insert, int childCaption = 0) {
    CNodeRights rights;
    rights.Insert = May(classNo, UR::kTP_Insert);
    rights.Delete = May(classNo, UR::kTP_Delete);
    rights.Duplicate = duplicates && rights.Insert;
    rights.AddChild = childClass >= 0 && May(childClass, childPrivilege);
    rights.InsertCaption = caption;
    rights.InsertHint = caption + 1;
    rights.ChildCaption = childCaption;
    rights.ChildHint = childCaption == 0 ? 0 : childCaption + 1;
    return rights;
}

/// The children of a node: the key and the text of each row that the statement gives for the node's key.
std::vector<std::pair<DB::TID, QString>> ChildRows(const QString& sql, DB::TID id) {
    std::vector<std::pair<DB::TID, QString>> rows;
    for (auto row = TUDAC_Database::Named("_VX").Select(sql + QString::number(id)); row.Next();)
        rows.emplace_back(row[0].ToInt64(), row[1].ToString());
    return rows;
}

} // namespace

CNodeObjectClass::CNodeObjectClass(DB::TID ownerID, DB::TID id) : ANodeObject(&*gDM_ObjectClass, ownerID, id, 3) {
    fCanDuplicate = true;
}

bool CNodeObjectClass::CanContain(int classNo) const {
    return classNo == VXRO::kHAQuestionList || classNo == VXRO::kHAAnswer || classNo == VXRO::kHASecurityMeasureList;
}

CNodeRights CNodeObjectClass::Rights() const {
    return RightsOn(VXRO::kHAObjectClass, true, 600010110, VXRO::kHAQuestionList, UR::kTP_Delete, 600010210);
}

int CNodeObjectClass::GetChildClass() const {
    return VXRO::kHAQuestionList;
}

std::unique_ptr<ANodeObject> CNodeObjectClass::NewSibling() const {
    return std::make_unique<CNodeObjectClass>(-1, -1);
}

std::unique_ptr<ANodeObject> CNodeObjectClass::NewChild(DB::TID id) const {
    return std::make_unique<CNodeQuestionList>(GetID(), id);
}

void CNodeObjectClass::LoadChildren() {
    for (const auto& [question, text] :
         ChildRows("select K_QUESTION_ID, L_QUESTION from VHA_QUESTION_LIST where K_OBJECT_CLASS_ID = ", GetID()))
        Of(AddChildNode(NewChild(question), text))->ReloadChildren();
}

CNodeQuestionList::CNodeQuestionList(DB::TID objectClassID, DB::TID questionID)
    : ANodeObject(&*gDM_QuestionList, objectClassID, questionID, 6) {}

bool CNodeQuestionList::CanContain(int classNo) const {
    return classNo == VXRO::kHAAnswer || classNo == VXRO::kHASecurityMeasureList;
}

CNodeRights CNodeQuestionList::Rights() const {
    return RightsOn(VXRO::kHAQuestionList, false, 600010210, VXRO::kHAAnswer, UR::kTP_Delete, 600010310);
}

int CNodeQuestionList::GetParentClass() const {
    return VXRO::kHAObjectClass;
}

int CNodeQuestionList::GetChildClass() const {
    return VXRO::kHAAnswer;
}

DB::TID CNodeQuestionList::GetKey() const {
    return TUDAC_Database::Named("_VX")
        .SelectValue("select K_ID from THA_QUESTION_LIST where K_OBJECT_CLASS_ID = ? and K_QUESTION_ID = ?",
                     GetOwnerID(), GetID())
        .ToInt64();
}

std::unique_ptr<ANodeObject> CNodeQuestionList::NewSibling() const {
    return std::make_unique<CNodeQuestionList>(GetOwnerID(), -1);
}

std::unique_ptr<ANodeObject> CNodeQuestionList::NewChild(DB::TID id) const {
    return std::make_unique<CNodeAnswer>(GetID(), id);
}

void CNodeQuestionList::LoadChildren() {
    for (const auto& [answer, text] : ChildRows("select K_ID, F_DSGN from THA_ANSWER where K_OWNER_ID = ", GetID()))
        AddChildNode(NewChild(answer), text);
}

CNodeAnswer::CNodeAnswer(DB::TID questionID, DB::TID id) : ANodeObject(&*gDM_Answer, questionID, id, 7) {
    fCanDuplicate = true;
}

CNodeRights CNodeAnswer::Rights() const {
    return RightsOn(VXRO::kHAAnswer, true, 600010310, VXRO::kHASecurityMeasureList, UR::kTP_Insert, 600010510);
}

int CNodeAnswer::GetParentClass() const {
    return VXRO::kHAQuestionList;
}

int CNodeAnswer::GetChildClass() const {
    return VXRO::kHASecurityMeasureList;
}

std::unique_ptr<ANodeObject> CNodeAnswer::NewSibling() const {
    return std::make_unique<CNodeAnswer>(GetOwnerID(), -1);
}

std::unique_ptr<ANodeObject> CNodeAnswer::NewChild(DB::TID id) const {
    return std::make_unique<CNodeSecurityMeasureList>(GetID(), id);
}

void CNodeAnswer::LoadChildren() {
    for (const auto& [measure, text] :
         ChildRows("select K_SECURITYMEASURE_ID, L_SECURITYMEASURE from VHA_SECURITYMEASURE_LIST where K_ANSWER_ID = ",
                   GetID()))
        AddChildNode(NewChild(measure), text);
}

CNodeSecurityMeasureList::CNodeSecurityMeasureList(DB::TID answerID, DB::TID measureID)
    : ANodeObject(&*gDM_SecurityMeasureList, answerID, measureID, 8) {}

CNodeRights CNodeSecurityMeasureList::Rights() const {
    return RightsOn(VXRO::kHASecurityMeasureList, false, 600010510);
}

int CNodeSecurityMeasureList::GetParentClass() const {
    return VXRO::kHAAnswer;
}

DB::TID CNodeSecurityMeasureList::GetKey() const {
    return TUDAC_Database::Named("_VX")
        .SelectValue("select K_ID from THA_SECURITYMEASURE_LIST where K_ANSWER_ID = ? and K_SECURITYMEASURE_ID = ?",
                     GetOwnerID(), GetID())
        .ToInt64();
}

std::unique_ptr<ANodeObject> CNodeSecurityMeasureList::NewSibling() const {
    return std::make_unique<CNodeSecurityMeasureList>(GetOwnerID(), -1);
}

std::unique_ptr<ANodeObject> CNodeSecurityMeasureList::NewChild(DB::TID /*id*/) const {
    return nullptr;
}

} // namespace P_RU

TFRM_Tree_Catalog::TFRM_Tree_Catalog(QWidget* parent) : TFRM_Base_DBTree(parent) {
    SetDataModule(&*gDM_ObjectClass);
    fTreeView->setToolTip("Gefährdungen und zugehörige Schutzmaßnahmen.");
}

std::unique_ptr<P_RU::ANodeObject> TFRM_Tree_Catalog::NewRootObject(DB::TID id) {
    return std::make_unique<P_RU::CNodeObjectClass>(-1, id);
}
