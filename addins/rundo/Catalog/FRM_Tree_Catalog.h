#pragma once

#include "addins/rundo/FRM_Base_DBTree.h"

// The nodes of the catalogue: object classes at the top, below each the questions that it lists, below a question its
// answers, below an answer its protective measures. A question or measure below its owner is a link; its node stands
// for the linked record, so that the frame shows the question or the measure itself.

namespace P_RU {

class CNodeObjectClass : public ANodeObject {
public:
    CNodeObjectClass(DB::TID ownerID, DB::TID id);
    bool CanContain(int classNo) const override;
    CNodeRights Rights() const override;
    int GetChildClass() const override;
    std::unique_ptr<ANodeObject> NewSibling() const override;
    std::unique_ptr<ANodeObject> NewChild(DB::TID id) const override;

protected:
    /// Each question reads its answers at once.
    void LoadChildren() override;
};

class CNodeQuestionList : public ANodeObject {
public:
    CNodeQuestionList(DB::TID objectClassID, DB::TID questionID);
    bool CanContain(int classNo) const override;
    CNodeRights Rights() const override;
    int GetParentClass() const override;
    int GetChildClass() const override;
    /// The key of the link row.
    DB::TID GetKey() const override;
    std::unique_ptr<ANodeObject> NewSibling() const override;
    std::unique_ptr<ANodeObject> NewChild(DB::TID id) const override;

protected:
    void LoadChildren() override;
};

class CNodeAnswer : public ANodeObject {
public:
    CNodeAnswer(DB::TID questionID, DB::TID id);
    CNodeRights Rights() const override;
    int GetParentClass() const override;
    int GetChildClass() const override;
    std::unique_ptr<ANodeObject> NewSibling() const override;
    std::unique_ptr<ANodeObject> NewChild(DB::TID id) const override;

protected:
    void LoadChildren() override;
};

class CNodeSecurityMeasureList : public ANodeObject {
public:
    CNodeSecurityMeasureList(DB::TID answerID, DB::TID measureID);
    CNodeRights Rights() const override;
    int GetParentClass() const override;
    /// The key of the link row.
    DB::TID GetKey() const override;
    std::unique_ptr<ANodeObject> NewSibling() const override;
    std::unique_ptr<ANodeObject> NewChild(DB::TID id) const override;

protected:
    void LoadChildren() override {}
};

} // namespace P_RU

/// The whole catalogue as a tree, on the left of the catalogue editor.
class TFRM_Tree_Catalog : public TFRM_Base_DBTree {
    Q_OBJECT
public:
    explicit TFRM_Tree_Catalog(QWidget* parent = nullptr);

    std::unique_ptr<P_RU::ANodeObject> NewRootObject(DB::TID id) override;
};
