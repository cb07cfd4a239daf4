#pragma once

#include "addins/rundo/DM_ATable.h"
#include "addins/rundo/Module.h"

// The data modules of the catalogue: object classes list questions, a question owns its answers, an answer lists
// protective measures; questions and measures are shared by all that list them.

class TDM_ObjectClass : public TDM_ATable {
    Q_OBJECT
public:
    explicit TDM_ObjectClass(QObject* owner);
    void AfterConstruction() override;

protected:
    /// The copy lists the same questions; they are not copied.
    void DupDetails(DB::TID sourceID, DB::TID newID) override;
    void ResetTmpRecord(DB::TID id) override;
    std::unique_ptr<TFRM_Base_DBFrame> NewFrame() override;
};

class TDM_Category : public TDM_ATable {
    Q_OBJECT
public:
    explicit TDM_Category(QObject* owner);
};

class TDM_Question : public TDM_ATable {
    Q_OBJECT
public:
    explicit TDM_Question(QObject* owner);
    void AfterConstruction() override;

protected:
    /// Copies the answers, each with its measures and documents, under names that no answer bears yet.
    void DupDetails(DB::TID sourceID, DB::TID newID) override;
    std::unique_ptr<TFRM_Base_DBFrame> NewFrame() override;
};

/// An answer's designation is unique in the whole catalogue.
class TDM_Answer : public TDM_ATable {
    Q_OBJECT
public:
    explicit TDM_Answer(QObject* owner);
    void AfterConstruction() override;

    /// Copies one answer to another question, with its measures and documents; the copy's key.
    DB::TID CopyAnswer(DB::TID answerID, DB::TID questionID);
    /// Whether another answer bears the designation; then the user has been told.
    bool RefuseDesignation(const QString& designation, DB::TID id);

    bool DoBeforePost(TDataSet* dataSet) override;

    /// The hazard classes that an answer may stand for: all but "none".
    TCTL_Query* HazardClasses();

protected:
    void DupDetails(DB::TID sourceID, DB::TID newID) override;
    std::unique_ptr<TFRM_Base_DBFrame> NewFrame() override;

private:
    TCTL_Query* fHazardClasses = nullptr;
};

class TDM_SecurityMeasure : public TDM_ATable {
    Q_OBJECT
public:
    explicit TDM_SecurityMeasure(QObject* owner);
    void AfterConstruction() override;

protected:
    void DupDetails(DB::TID sourceID, DB::TID newID) override;
    std::unique_ptr<TFRM_Base_DBFrame> NewFrame() override;
};

/// The links of one table to the records of another, such as the questions of an object class. A new link names a
/// record that the user chooses; a record is linked to an owner once.
class TDM_ALinkTable : public TDM_ATable {
    Q_OBJECT
public:
    /// Links the record `key2`, or one that the user chooses when it is 0 or -1, to the owner; the linked record's
    /// key, or 0 or -1 when none was chosen. A link that exists is refused.
    DB::TID InsertRecord(DB::TID ownerID, DB::TID key2) override;
    /// The designation of the linked record.
    QString GetDesignation(DB::TID id) override;
    /// By owner and linked record; by the link's own key when the owner is 0.
    bool LocateKey(DB::TID key1, DB::TID key2) override;
    /// The frame of the linked record.
    TFRM_Base_DBFrame* GetOrCreateFrame() override;

protected:
    TDM_ALinkTable(QObject* owner, P_RU::CTabMgr& manager, int classNo, QString ownerField, QString linkedField,
                   int refusal);

    virtual TDM_ATable& Linked() const = 0;

private:
    QString fOwnerField;
    QString fLinkedField;
    int fRefusal;
};

class TDM_QuestionList : public TDM_ALinkTable {
    Q_OBJECT
public:
    explicit TDM_QuestionList(QObject* owner);

protected:
    TDM_ATable& Linked() const override;
};

class TDM_SecurityMeasureList : public TDM_ALinkTable {
    Q_OBJECT
public:
    explicit TDM_SecurityMeasureList(QObject* owner);

protected:
    TDM_ATable& Linked() const override;
};

extern P_RU::GPackageCreator<TDM_ObjectClass> gDM_ObjectClass;
extern P_RU::GPackageCreator<TDM_Category> gDM_Category;
extern P_RU::GPackageCreator<TDM_Question> gDM_Question;
extern P_RU::GPackageCreator<TDM_QuestionList> gDM_QuestionList;
extern P_RU::GPackageCreator<TDM_Answer> gDM_Answer;
extern P_RU::GPackageCreator<TDM_SecurityMeasure> gDM_SecurityMeasure;
extern P_RU::GPackageCreator<TDM_SecurityMeasureList> gDM_SecurityMeasureList;
