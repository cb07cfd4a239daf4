#pragma once

#include "Base/Forms/Base_DbDLG.h"

class QTabWidget;
class TCTL_DBEdit;
class TDM_ATable;

/// The modal dialog of one record of a data module of the add-in, with the page control "FPageControl" whose first
/// page "FTabSheet" names the dialog. OK saves the record, anything else cancels it; leaving the first page stores
/// the record, and a refusal keeps the dialog on it. The dialog comes back on the page it was left on, except for a
/// new record, which starts on the first.
class TBase_DBFormPC : public TBase_DbDLG_PageControl {
    Q_OBJECT
public:
    TBase_DBFormPC(TDM_ATable* dataModule, const QString& name, const QString& caption, int helpContext);
    ~TBase_DBFormPC() override;

    TDM_ATable* TableModule() const { return fTableModule; }
    /// The module's check of a required edit; on a refusal the first page comes to the front and the refusal is
    /// raised.
    void CheckRequiredEdit(TCTL_DBEdit* edit);

    QTabWidget* FPageControl;
    QWidget* FTabSheet;

protected:
    void FormShow() override;
    void FormActivate() override;
    void FormHide() override;
    void DoBeforeCommit() override;
    void DoCloseDLG(bool accepted) override;
    void PageChanging(bool& allow) override;
    /// The page that the user turns to is the one that the dialog comes back on.
    void FPageControlChange() override;

    /// Checks the required fields and stores the record; refuses by raising.
    virtual void SaveRecord() = 0;
    virtual void CancelRecord() {}

private:
    TDM_ATable* fTableModule;
    /// The page that the dialog shows when it comes back.
    int fPageIndex = 0;
};
