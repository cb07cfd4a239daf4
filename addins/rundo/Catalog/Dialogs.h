#pragma once

#include "addins/rundo/DLG_Base_DBFormPC.h"
#include "addins/rundo/Module.h"

#include <functional>

class QFormLayout;
class QHBoxLayout;
class QToolButton;
class TCTL_DBGrid;
class TCTL_DBLookupCombo;
class TCTL_DBNavigator;
class TCTL_Query;

// The record dialogs of the catalogue, which the lists open. An object class lists its questions, a question its
// answers, an answer its protective measures, each on a page of its own that shows once the record is named. Adding
// below a record stores the record first.

/// A page with the rows that belong to the dialog's record, and their navigator.
struct CDetailPage {
    QWidget* Page = nullptr;
    TCTL_DBGrid* Grid = nullptr;
    TCTL_DBNavigator* Navigator = nullptr;
    /// The row below the grid: the navigator, then find and sort buttons.
    QHBoxLayout* Tools = nullptr;
    TCTL_Query* Query = nullptr;
    QString OwnerField;
    /// The column that names a row when the user is asked about it.
    QString NameField;
    /// The columns that name the owner, which the page does not show.
    QStringList OwnerColumns;
};

class TDLG_ACatalogue : public TBase_DBFormPC {
    Q_OBJECT
public:
    TCTL_DBEdit* fDBEd_Dsgn;

protected:
    TDLG_ACatalogue(TDM_ATable* dataModule, const QString& name, const QString& caption, const QString& page,
                    const QString& designation, int helpContext);

    QFormLayout* Form() const { return fForm; }
    TCTL_DBEdit* AddEdit(const QString& field, const QString& label, bool required = false);
    TCTL_DBLookupCombo* AddLookup(const QString& field, const QString& label, bool required = false);
    void AddMemo();
    /// The page "Extras" with the ten free fields.
    QWidget* AddExtras();
    /// A page with the rows of the class whose owner field holds the record's key. Insert, delete and edit run the
    /// handlers; the other buttons are the navigator's own.
    CDetailPage AddDetailPage(const QString& name, const QString& caption, int classNo, const QString& ownerField,
                              const QString& nameField);
    void ConnectDetail(CDetailPage& detail, std::function<void()> insert, std::function<void(DB::TID)> edit,
                       std::function<void(DB::TID)> remove);
    /// Reads the rows of the record again.
    void RefreshDetail(CDetailPage& detail);
    /// Whether the user confirms that the current row of the page goes.
    bool ConfirmDelete(const CDetailPage& detail);

    /// The key of the dialog's record.
    DB::TID RecordID();
    /// Checks and stores the record, which goes on being edited, so that rows may be added below it.
    void StoreForDetail();

    /// Whether the record still has to be named, so that nothing may be added below it yet.
    virtual bool IsUnnamed() const;
    /// The page that is shown once the record is named, or null.
    QWidget* fDetailPage = nullptr;

    void FormShow() override;
    void FPageControlChange() override;
    void SaveRecord() override;
    /// The detail rows to read again when their page is shown.
    CDetailPage* fDetail = nullptr;

private:
    void ShowDetailPage(bool shown);

    QFormLayout* fForm;
};

class TDLG_Category : public TDLG_ACatalogue {
    Q_OBJECT
public:
    explicit TDLG_Category(QObject* owner = nullptr);

protected:
    bool IsUnnamed() const override;
    void FormShow() override;
    /// An empty designation is cleared, and the required field stops the post.
    void SaveRecord() override;
};

class TDLG_ObjectClass : public TDLG_ACatalogue {
    Q_OBJECT
public:
    explicit TDLG_ObjectClass(QObject* owner = nullptr);

    CDetailPage fQuestions;
};

class TDLG_Question : public TDLG_ACatalogue {
    Q_OBJECT
public:
    explicit TDLG_Question(QObject* owner = nullptr);

    CDetailPage fAnswers;
    QToolButton* FSBtn_Dup;

protected:
    bool IsUnnamed() const override;

private:
    void InsertAnswer();
    void DuplicateAnswer();
};

class TDLG_Answer : public TDLG_ACatalogue {
    Q_OBJECT
public:
    explicit TDLG_Answer(QObject* owner = nullptr);

    CDetailPage fSecurityMeasures;

protected:
    void FormShow() override;

private:
    QList<QWidget*> fRiskIndicators;
};

class TDLG_SecurityMeasure : public TDLG_ACatalogue {
    Q_OBJECT
public:
    explicit TDLG_SecurityMeasure(QObject* owner = nullptr);

protected:
    bool IsUnnamed() const override;
    /// A record without precedence gets the first.
    void SaveRecord() override;
};

extern P_RU::GPackageCreator<TDLG_Category> gDLG_Category;
extern P_RU::GPackageCreator<TDLG_ObjectClass> gDLG_ObjectClass;
extern P_RU::GPackageCreator<TDLG_Question> gDLG_Question;
extern P_RU::GPackageCreator<TDLG_Answer> gDLG_Answer;
extern P_RU::GPackageCreator<TDLG_SecurityMeasure> gDLG_SecurityMeasure;
