#pragma once

#include "AddIn/Framework/Filter.h"
#include "AddIn/Framework/RoDatabase.h"
#include "Platform/Events.h"
#include "Platform/Form.h"
#include "addins/gorvel/Find.h"
#include "addins/gorvel/HAFilter.h"

#include <functional>
#include <memory>
#include <set>
#include <vector>

class QAction;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QRadioButton;
class QToolButton;
class QWindow;

namespace Gorvel {

/// Marks the expressions that an assistant has added.
constexpr int kAssistantTag = 72;
/// How long the user must pause typing in a field before the list follows, in milliseconds.
constexpr int kTypingPause = 250;

/// Where a choice list's items come from: one per record of a class, with the text of a column.
struct CFill {
    int ClassNo = 0;
    const char* TextColumn = nullptr;
    bool Sorted = true;
    /// Each text once, and no empty one.
    bool Distinct = false;
    /// Items carry the record's id and name the record's customer by this column, so that the filter compares the
    /// bare name.
    const char* CustomerColumn = nullptr;
    /// A second column, after the first and a blank.
    const char* SecondColumn = nullptr;
    /// Only the records whose flag in this column is set.
    const char* OnlyIf = nullptr;
    /// Read again at every entry into the field, not only while the list is empty.
    bool EveryEntry = false;
    /// The column is a date, shown in the short date format.
    bool DateText = false;
    /// The items stay when the fields are cleared.
    bool KeepItems = false;
    /// Leaves out the table's template row, whose key is -1.
    bool SkipTemplate = false;
    /// Where the program's option of this name ties the records to customers, and a customer is chosen, the list
    /// offers that customer's records alone, as the host's list of them shows them for the customer.
    const char* CustomerOption = nullptr;
    KW::ETableDialog CustomerList = KW::ETableDialog(0);
};

/// One field of a filter assistant: its label, the column of its expression and how the expression is made.
struct CFilterField {
    const char* Label;
    /// The name after "fcxCB_" and "fcxBtn_".
    const char* Name;
    const char* Column;
    /// A date field compares with this code; -1 makes a text field.
    int DateCompare = -1;
    CFill Fill = {};
    /// A date field that shows an expression on its column whatever its compare code.
    bool AnyCompare = false;
    /// A date field that also shows an expression of one day ("=") on its column, as one end of a range.
    bool OneDay = false;
    /// The heading of a range, on a line of its own above the field.
    const char* Heading = nullptr;
    /// Entering the field applies the filter once, as a change of it would.
    bool ApplyOnEntry = false;
};

/// An expression by id that the assistant shows by the text of its record.
struct CFilterRead {
    const char* Arriving;
    const char* Becomes;
    int ClassNo;
    const char* TextColumn;
    /// The value is a number that the record carries in this column, not its id.
    const char* ByColumn = nullptr;
    /// The record's key is a 32-bit number.
    bool IntKey = false;
    /// The key that a value which is no number names.
    std::int64_t Default = -1;
};

/// What one filter assistant is: its list, its fields in the order of their expressions, and what it reads back.
struct CFilterDescription {
    const char* Name;
    KW::ETableDialog Table;
    int HelpContext;
    std::vector<CFilterField> Fields;
    /// The fields from the top of the window where that differs from the order of their expressions; those not
    /// named follow at their own places.
    std::vector<const char*> Layout;
    std::vector<CFilterRead> Reads;
    /// The fields that appear only with the setting ShowFilterAssi_FieldInvNo.
    const char* NumberField = nullptr;
    /// The column of the customer's acronym in the host's lists of locations, cost centres and departments.
    const char* CustomerAcronym = "LC_ACRONYM";
    /// Those lists also follow a customer that the list's primary filter names, while no customer is chosen.
    bool FollowsPrimaryFilter = false;
};

} // namespace Gorvel

/// A tool window beside a list of the host that rewrites the list's filter with every change of its fields, so that
/// the list narrows while the user types. It writes no SQL: it edits the expressions of the list's filter and lets
/// the host apply them. What it reads of the filter and cannot show, it keeps, and adds again unless the user has
/// chosen to clear the filter when it opens.
class TDLG_FilterBase : public TForm {
    Q_OBJECT
public:
    explicit TDLG_FilterBase(const Gorvel::CFilterDescription& description, QObject* owner = nullptr);
    ~TDLG_FilterBase() override;

    /// Opens the form beside its list. Chosen by the user from the list's menu, it takes the keyboard; opened with
    /// the list, the list keeps it.
    void ShowAssistant(QAction* menuItem, QWidget* list, bool takeKeyboard);
    /// Hides the form while a record dialog of the list is open.
    void HideByProgram();
    /// Shows the form again as the program hid it, with its fields as they were; the list keeps the keyboard.
    void ShowAgain(QWidget* list);
    bool FHiddenByProgram = false;

    /// The control of a field by its name after "fcxCB_".
    QWidget* FieldControl(const QString& name) const;

protected:
    virtual void RefreshList();
    virtual void FreeFilter();
    virtual void ReadHostFilter();
    virtual void ClearExpressions();
    virtual void ApplyAssistant();
    virtual void RefreshFilter();
    virtual int GetExpressionCount();
    virtual void AddExpression(const Gorvel::CFilterExpression& expression);
    virtual void AfterInit() {}
    virtual void ClearControls();
    virtual void ReadExpression(Gorvel::CFilterExpression& expression);
    virtual void AddOwnExpressions();
    virtual Gorvel::CFilterExpression GetExpressionAt(int index);
    virtual bool HasExpression(const Gorvel::CFilterExpression& expression);

    /// Applies the expressions that the list's filter holds now.
    virtual void ApplyFilter();
    /// Adds an expression of the assistant's fields, and marks it with its tag.
    virtual void AddAssistantExpression(const Gorvel::CFilterExpression& expression);

    AW::CFilter* GetFilter();
    void AddTextExpression(const QString& column, const QString& value);
    void AddDateExpression(const QString& column, const QString& value, int compare);

    void FormShow() override;
    void FormActivate() override;
    void FormDeactivate() override;
    void FormHide() override;

    const Gorvel::CFilterDescription& fDescription;
    VXRO::AwCDatabase FDatabase;
    std::unique_ptr<AW::CFilter> FFilter;
    QPointer<QWidget> FLastEdit;
    QPointer<QAction> FMenuItem;
    bool FFirstShow = true;
    Gorvel::CFilterExpVector FKeptExpressions;
    bool FBusy = false;
    bool FActivatedOnce = false;
    bool FHidingByProgram = false;

    void SetClearMode(bool clear);
    /// Opens as the settings say: reads the list's filter into the fields, or clears the fields and empties the
    /// filter.
    void OpenWith(const std::function<void()>& emptyFilter);

private:
    struct CRow {
        const Gorvel::CFilterField* Field;
        QComboBox* Combo = nullptr;
        QLineEdit* Date = nullptr;
        QToolButton* Clear = nullptr;
        QString Text() const;
        void SetText(const QString& text) const;
    };

    void InitOnShow();
    /// Shows the form above the others and above its list; only where it takes the keyboard does it become the active
    /// window.
    void ShowBesideList(QWidget* list, bool takeKeyboard);
    void OnChange(const CRow& row);
    /// A date field whose text is not yet, or never, a whole date.
    static bool IsUnfinishedDate(const CRow& row);
    /// Says so when the user leaves a date field with a text that is no date.
    void RefuseNoDate(const CRow& row);
    /// `entered` is false where the field has the focus again as its window comes back to the front.
    void OnEnter(const CRow& row, bool entered);
    void Fill(const CRow& row);
    void FillAll(const CRow& row, std::vector<std::pair<QString, std::int64_t>>& items);
    /// False, with nothing filled, where the list is not restricted to a customer.
    bool FillOfCustomer(const CRow& row, std::vector<std::pair<QString, std::int64_t>>& items);
    QString CustomerText() const;
    void ClearButtonClicked(const CRow& row);
    void RadioChanged();
    QString TextOf(const CRow& row) const;
    bool eventFilter(QObject* watched, QEvent* event) override;

    std::vector<CRow> fRows;
    /// An assistant that opens with its list waits until the list is on the screen.
    QPointer<QWindow> fWaitingFor;
    QPointer<QWidget> fWaitingList;
    bool fWaitingForKeyboard = false;
    /// The options whose lists are built again at their next entry, since the customer has changed.
    std::set<QString> fReload;
    Platform::CPause fTypingPause{Gorvel::kTypingPause, [this] { ApplyAssistant(); }, this};
    QGroupBox* fcxRG_ClearFilter;
    QRadioButton* fClear;
    QRadioButton* fKeep;
};

/// The devices.
class TDLG_Filter_Inventory : public TDLG_FilterBase {
    Q_OBJECT
public:
    explicit TDLG_Filter_Inventory(QObject* owner = nullptr);
};

/// The due dates of devices.
class TDLG_Filter_DevDueDate : public TDLG_FilterBase {
    Q_OBJECT
public:
    explicit TDLG_Filter_DevDueDate(QObject* owner = nullptr);
};

/// The test reports of devices.
class TDLG_Filter_InventoryTestReport : public TDLG_FilterBase {
    Q_OBJECT
public:
    explicit TDLG_Filter_InventoryTestReport(QObject* owner = nullptr);
};

/// The hazard analyses of the hazard-assessment module, whose filter it reaches only by messages.
class TDLG_Filter_HazardAnalysis : public TDLG_FilterBase {
    Q_OBJECT
public:
    explicit TDLG_Filter_HazardAnalysis(QObject* owner = nullptr);
    ~TDLG_Filter_HazardAnalysis() override;

protected:
    void RefreshList() override;
    void FreeFilter() override {}
    void ClearExpressions() override;
    void ApplyAssistant() override;
    void RefreshFilter() override;
    int GetExpressionCount() override;
    void AddExpression(const Gorvel::CFilterExpression& expression) override;
    /// Opens as the base does, and clears the module's whole filter where the user wants it cleared.
    void AfterInit() override;
    Gorvel::CFilterExpression GetExpressionAt(int index) override;
    void ApplyFilter() override;
    void AddAssistantExpression(const Gorvel::CFilterExpression& expression) override;

private:
    std::unique_ptr<Gorvel::CHAFilter> fHAFilter;
};

/// The electrical installations.
class TDLG_Filter_EI_Facilty : public TDLG_FilterBase {
    Q_OBJECT
public:
    explicit TDLG_Filter_EI_Facilty(QObject* owner = nullptr);
};

/// The test specifications.
class TDLG_Filter_TestSpec : public TDLG_FilterBase {
    Q_OBJECT
public:
    explicit TDLG_Filter_TestSpec(QObject* owner = nullptr);
};
