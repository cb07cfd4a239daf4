#pragma once

#include "AddIn/Interface/Numbers.h"
#include "Platform/Form.h"

class QLabel;
class QTabWidget;

namespace VX {
class AFormService;
} // namespace VX

/// What a form tells its base.
struct CFormInitData {
    /// Also its help context.
    int FormNo = 0;
    /// The number under which add-ins know the form.
    KW::EDialog DialogNo = {};
};

/// The base of the product's windows: it remembers its size, announces itself to the add-ins and takes their menu
/// items and pages.
class TBase_Form : public TForm {
    Q_OBJECT
public:
    explicit TBase_Form(QObject* owner = nullptr, const CFormInitData& init = {});
    ~TBase_Form() override;

    void AfterConstruction() override;
    void BeforeDestruction() override;

    KW::EDialog DialogNo() const;

    EModalResult ShowModal() override;
    /// Shows the form modally; `nextDialog` is then the module dialog that the user chose to see next, or -1.
    EModalResult ShowModalEx(int& nextDialog);
    /// Closes the form and hands over to that module dialog.
    void CloseEx(int nextDialog);
    /// What `CloseEx` has left for whoever showed the form; -1 is none.
    int FollowUpDialog = -1;

    /// As the OK and the Cancel button do.
    virtual void DoOK();
    virtual void DoESC();
    void DoHelpContents();
    /// Shows the product's name, version and vendor.
    static void DoOpenInfo();

    /// A question or an order of an add-in that only some forms understand, by number. For a question `data` points
    /// at the answer, which the caller has preset, and `arguments` at what it asks about; for an order `data` points at
    /// its arguments. A form that does not know the command leaves all alone.
    virtual void ExecCommand(int /*command*/, void* /*data*/, void* /*arguments*/) {}

    /// Sets what is enabled and visible; called when the form shows and after whatever changes that.
    virtual void UpdateControls() {}
    /// A line of text above the form's content; empty hides it.
    void SetInfoCaption(const QString& text);

    /// Places an add-in's item; false when the form has no place for that group.
    virtual bool InsertMenuItemW(QAction* item, KW::EMenuGroup group);
    /// Takes the item out of its menu, without freeing it.
    virtual void RemoveMenuItem(QAction* item);
    /// The menu bar in which add-ins look for items, or null.
    virtual QMenuBar* GetMainMenu() const;

    /// The page control that takes further pages, or null.
    virtual QTabWidget* PageControl() const;
    /// A new, empty page (-1 is last); null without a page control.
    virtual QWidget* AddTabSheet(const QString& caption, int position = -1);
    bool DeleteTabSheet(QWidget* page);
    virtual bool SetTabSheetVisibility(QWidget* page, bool visible);

protected:
    // The add-ins hear of the opening after `FormShow` and `UpdateControls`, and of the closing after `FormHide`.
    // Of an opening that reads the form's content anew they hear once more before `FormShow`, to give it their part.
    // Of a modal form that only steps aside they hear nothing.
    void FormShow() override;
    void FormHide() override;

    /// Runs a form that is already open once more, above all others. With `announce` that is an opening and a
    /// closing to the add-ins.
    EModalResult ShowNested(bool announce);

private:
    void Shown();
    void Hidden();
    void AnnounceClosing();
    /// The service that is to hear of the form's opening; null where none is, or the opening is silent or announced.
    VX::AFormService* Announcer() const;

    KW::EDialog fDialogNo;
    QLabel* fInfoCaption = nullptr;
    /// The add-ins have heard of the opening, and not yet of the closing.
    bool fAnnounced = false;
    bool fSilent = false;
};
