#include "modules/Forms/FormReports.h"

#include "Base/Options/Options.h"
#include "Base/Services/Numbers.h"
#include "Base/Services/Service.h"
#include "Data/Controls/TCTL_DBComboBox.h"
#include "Platform/Events.h"
#include "RO/Database.h"
#include "Rights/Privileges.h"
#include "VXRO/Classes.h"
#include "ui_DLG_EmpFormReport.h"

#include <QDate>

BTL::GAuto_FormCreator<TDB_AF_EmpFormReport> gDB_AF_EmpFormReport;
BTL::GAuto_FormCreator<TAF_DLG_EmpFormReport> gAF_DLG_EmpFormReport;

namespace {

using TGenerate = QString (*)();

void InitFormReport(TDataSet* report, TGenerate generate) {
    // The employee dialog numbers its new rows itself.
    if (report->FieldByName("F_REPORT_NO")->AsString().isEmpty())
        report->SetFieldValue("F_REPORT_NO", generate());
    report->SetFieldValue("F_DATE", QDate::currentDate());
    const UR::CUrUser& user = UR::CUrUser::CurUser();
    if (report->FieldByName("F_AUTHOR_NAME")->AsString().isEmpty()) {
        report->SetFieldValue("F_AUTHOR_NAME", user.getFullName());
        report->SetFieldValue("F_EMPLOYEE_NO", user.EmployeeNo);
    }
}

/// A copy is a new form: neither protected nor signed, and with a document of its own.
void InitCopy(TDataSet* report, TGenerate generate) {
    report->FieldByName("F_REPORT_NO")->Clear();
    for (const char* flag : {"F_PROTECTED", "F_ELECTRONIC_SIGNED"})
        report->SetFieldValue(flag, 0);
    for (const char* document : {"DG_ID", "DG_TIMESTAMP"})
        report->FieldByName(document)->Clear();
    InitFormReport(report, generate);
}

template <class Base>
class GFormReportTabMgr : public Base {
public:
    template <class... Args>
    GFormReportTabMgr(TGenerate generate, Args&&... args) : Base(std::forward<Args>(args)...), fGenerate(generate) {}

    void InitRecordAfterInsert(TDataSet* dataSet) override {
        Base::InitRecordAfterInsert(dataSet);
        InitFormReport(dataSet, fGenerate);
    }

    void InitRecordAfterDup(TDataSet* dataSet) override {
        Base::InitRecordAfterDup(dataSet);
        InitCopy(dataSet, fGenerate);
    }

private:
    TGenerate fGenerate;
};

GFormReportTabMgr<VX::ACustOwnerTabMgr> gCustManager(VX::GenCustFormNo, VXRO::kCustFormReport, "K_ID", "F_REPORT_NO",
                                                     "K_CUSTOMER_ID");
GFormReportTabMgr<VX::ATableManager> gEmpManager(VX::GenEmpFormNo, VXRO::kEmpFormReport, "K_ID", "F_REPORT_NO");

} // namespace

VX::ACustOwnerTabMgr& AF::CustFormReportManager() {
    return gCustManager;
}

TDB_AF_EmpFormReport::TDB_AF_EmpFormReport(QObject* owner) : TBase_DB(owner, &gEmpManager, VXRO::kEmpFormReport) {
    SetDialogForm(gAF_DLG_EmpFormReport);
}

DB::TID TDB_AF_EmpFormReport::EmployeesCustomer(TDataSet* report) const {
    auto row = getRoDB()->Connection().Select("select K_CUSTOMER_ID from TE_EMPLOYEE where K_ID = ?",
                                              DB::GetID(report, "K_EMPLOYEE_ID"));
    return row.Next() ? row[0].ToInt64() : 0;
}

QStringList TDB_AF_EmpFormReport::FormSpecNames() const {
    QStringList names;
    for (auto row = getRoDB()->Connection().Select("select F_NAME from TAF_FORM_SPEC order by F_NAME"); row.Next();)
        names << row[0].ToString();
    return names;
}

TAF_DLG_EmpFormReport::TAF_DLG_EmpFormReport(QObject* owner)
    : TBase_DbDLG_PageControl(owner, gDB_AF_EmpFormReport.CreateForm(), 0),
      fUi(std::make_unique<Ui::AF_DLG_EmpFormReport>()) {
    SetupContent(*fUi);
    const auto customerOf = [this](bool VX::COptions::*isLinked) {
        return [this, isLinked] { return VX::COptions::Values.*isLinked ? EmployeesCustomer() : 0; };
    };
    BindLookup(fUi->fLU_Location, {.Customer = customerOf(&VX::COptions::CustomerLocations)});
    BindLookup(fUi->fLU_CostCentre, {.Customer = customerOf(&VX::COptions::CustomerCostCentres)});
    BindLookup(fUi->fLU_Department, {.Customer = customerOf(&VX::COptions::CustomerDepartments)});
    fUi->fCB_FormSpec->OnDropDown = [this] { OfferFormSpecs(); };
    Platform::SetOnClick(fUi->fBtn_Author, [this] { ChooseAuthor(); });
    AddMemoPage("F_MEMO");
    AddExtrasPage();
}

TAF_DLG_EmpFormReport::~TAF_DLG_EmpFormReport() = default;

void TAF_DLG_EmpFormReport::DoSetReadOnly(bool readOnly) {
    TBase_DbDLG_PageControl::DoSetReadOnly(readOnly);
    fUi->fBtn_Author->setEnabled(!readOnly);
    // In the employee's own dialog the report cannot move to another employee.
    fUi->fLU_Employee->setEnabled(!readOnly && !DataModule()->HasTargetDataSet());
}

DB::TID TAF_DLG_EmpFormReport::EmployeesCustomer() const {
    return gDB_AF_EmpFormReport->EmployeesCustomer(getDataSet());
}

void TAF_DLG_EmpFormReport::ChooseAuthor() {
    QString name;
    QString no;
    if (VX::AService::GetService()->ChooseEmployeeName(name, no) == 0)
        return;
    TDataSet* report = getDataSet();
    report->Edit();
    report->SetFieldValue("F_AUTHOR_NAME", name);
    report->SetFieldValue("F_EMPLOYEE_NO", no);
}

void TAF_DLG_EmpFormReport::OfferFormSpecs() {
    fUi->fCB_FormSpec->SetItems(gDB_AF_EmpFormReport->FormSpecNames());
}
