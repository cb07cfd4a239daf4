#include "addins/gorvel/Find.h"

#include "AddIn/Framework/AddIn.h"
#include "AddIn/Framework/DataSet.h"
#include "AddIn/Framework/Database.h"
#include "Platform/MessageBox.h"
#include "addins/gorvel/Cardo.h"

namespace Gorvel {
namespace {

enum ECompare { kEqual = 0, kLike = 6 };
enum EType { kValue = 1, kPattern = 2 };
constexpr int kAnd = 1;
constexpr int kTagNumber = 2;
const QString kTagNoField = "F_TAG_NO";

constexpr unsigned kInformation = kMB_Ok | kMB_IconInformation;
constexpr unsigned kError = kMB_Ok | kMB_IconError;
constexpr unsigned kQuestion = kMB_YesNo | kMB_IconQuestion;

/// "(condition) AND ", or nothing for an empty condition.
QString Prefix(const QString& condition) {
    return condition.isEmpty() ? QString() : "(" + condition + ") AND ";
}

} // namespace

CFindParameter::CFindParameter(const QString& text, int numberIndex, int foundAction)
    : Text(numberIndex == kTagNumber ? text.toUpper() : text), NumberIndex(numberIndex), FoundAction(foundAction) {}

AFind_Base::AFind_Base(KW::ETableDialog table, QString numberField1, QString numberField2)
    : FTableDialog(table),
      FFilter(table),
      FNumberField1(std::move(numberField1)),
      FNumberField2(std::move(numberField2)) {}

AFind_Base::~AFind_Base() = default;

EModalResult AFind_Base::Show(int id, unsigned style) {
    return Platform::MessageBox(Text(static_cast<EIDS>(id)), {}, style);
}

std::int64_t AFind_Base::Execute(const CFindParameter& parameter, bool contains) {
    if (!FList)
        FList = std::make_unique<AW::CLST>(FTableDialog);
    if (parameter.Text.isEmpty()) {
        Show(kIDS_NoSearchText, kInformation);
        return 0;
    }
    FParam = parameter;
    FContains = contains;
    fBareText = parameter.Text;
    FField = parameter.NumberIndex == 0 ? FNumberField1 : parameter.NumberIndex == 1 ? FNumberField2 : kTagNoField;
    // A tag number is always matched exactly.
    if (FContains && FParam.NumberIndex != kTagNumber) {
        FParam.Text = "%" + FParam.Text + "%";
        FOperator = " LIKE ";
    } else {
        FContains = false;
        FOperator = " = ";
    }
    const int count = CountMatches();
    if (count == 0)
        return NotFound();
    if (count == 1)
        return LocateIsolated();
    const std::int64_t id = SeveralFound();
    if (id != 0)
        LocateRecord(id);
    return id;
}

QString AFind_Base::Literal() const {
    return "'" + QString(FParam.Text).replace("'", "''") + "'";
}

QString AFind_Base::Condition() const {
    return Prefix(FList->GetSQLFilter()) + FField + FOperator + Literal();
}

int AFind_Base::CountMatches() const {
    AW::CDatabase database;
    database.StartTransaction();
    const AW::CQuery query;
    const QString sql = "select " + FField + " from " + FList->GetSQLView() + " where " + Condition();
    if (!query.OpenSQL_1(sql, true))
        AW::AAddIn::ThrowLastError();
    const int count = query.RecordCount();
    query.Close();
    database.Commit();
    return count;
}

bool AFind_Base::IsolateMatch() {
    FSavedPrimaryFilter = FFilter.GetPrimaryFilter();
    const QString condition = Prefix(FSavedPrimaryFilter) + FField + FOperator + Literal();
    if (FFilter.SetPrimaryFilter(condition) && FFilter.Apply()) {
        FFilter.Refresh();
        return true;
    }
    AW::AAddIn::Get().ShowLastError();
    RestorePrimaryFilter();
    return false;
}

void AFind_Base::RestorePrimaryFilter() {
    if (FSavedPrimaryFilter.isEmpty())
        FFilter.ClearPrimaryFilter();
    else
        FFilter.SetPrimaryFilter(FSavedPrimaryFilter);
    FFilter.Apply();
    FFilter.Refresh();
    FSavedPrimaryFilter.clear();
}

std::int64_t AFind_Base::LocateIsolated() {
    // The record dialog runs while the list shows only the match.
    if (!IsolateMatch())
        return 0;
    const std::int64_t id = LocateRecord(FList->GetCurrID());
    RestorePrimaryFilter();
    return id;
}

CFilterExpression ExpressionAt(const AW::CFilter& filter, int index, int tag) {
    return {filter.GetFieldNameAt(index),
            filter.GetValueAt(index),
            filter.GetExpCompareAt(index),
            filter.GetExpTypeAt(index),
            filter.GetExpJoinAt(index),
            filter.GetGroupIdAt(index),
            tag};
}

bool AddExpression(const AW::CFilter& filter, const CFilterExpression& expression) {
    return filter.AddExpression(expression.FieldName, expression.Value, expression.ExpCompare, expression.ExpType,
                                expression.ExpJoin, expression.GroupId);
}

void AFind_Base::SaveExpressions() {
    const int count = FFilter.GetExpressionCount();
    if (count < 1)
        return;
    FSavedExpressions.clear();
    FSavedExpressions.reserve(count);
    for (int index = 0; index < count; ++index)
        FSavedExpressions.push_back(ExpressionAt(FFilter, index, FFilter.GetTagAt(index)));
    FFilter.Clear();
}

void AFind_Base::RestoreExpressions() {
    for (const CFilterExpression& expression : std::exchange(FSavedExpressions, {}))
        AddExpression(FFilter, expression);
    FFilter.Apply();
    FFilter.Refresh();
}

std::int64_t AFind_Base::LocateRecord(std::int64_t id) {
    if (id != 0 && FList->Locate(id)) {
        OpenRecord();
        return id;
    }
    Show(kIDS_NotLocated, kError);
    return 0;
}

void AFind_Base::OpenRecord() {
    FList->ExecuteEditDLG2({});
}

std::int64_t AFind_Base::FilterToMatches() {
    // The host quotes the value itself; a contains search keeps its pattern.
    if (!FFilter.AddExpression(FField, FParam.Text, FContains ? kLike : kEqual, FContains ? kPattern : kValue, kAnd,
                               0) ||
        !FFilter.Apply())
        AW::AAddIn::Get().ShowLastError();
    FFilter.Refresh();
    return 0;
}

std::int64_t AFind_Base::SearchWholeTable() {
    SaveExpressions();
    const bool byTag = FParam.NumberIndex == kTagNumber;
    const QString primary = byTag ? std::exchange(FSavedPrimaryFilter, {}) : QString();
    if (!primary.isEmpty())
        FFilter.ClearPrimaryFilter();
    std::int64_t answer = 0;
    const int count = CountMatches();
    if (count == 0) {
        answer = NotFoundAnywhere();
        RestoreExpressions();
    } else if (count == 1) {
        answer = LocateIsolated();
        RestoreExpressions();
    } else {
        // The list then shows only the matches.
        const std::int64_t id = SeveralFound();
        if (LocatesOneOfSeveral() && id != 0)
            LocateRecord(id);
    }
    if (!primary.isEmpty()) {
        FFilter.SetPrimaryFilter(primary);
        FFilter.Apply();
        FFilter.Refresh();
        RestoreExpressions();
    }
    return answer;
}

// Devices

CFind_Device::CFind_Device() : AFind_Base(KW::kTD_Device, "DEV_NO", "SERIAL_NO") {}

std::int64_t CFind_Device::NotFound() {
    if (FParam.NumberIndex == 1) {
        Show(kIDS_NoSerialNo, kInformation);
        return 0;
    }
    if (FParam.NumberIndex == kTagNumber)
        FSavedPrimaryFilter = FFilter.GetPrimaryFilter();
    // Nothing could hide the device.
    if (FFilter.IsEmpty() && (FParam.NumberIndex != kTagNumber || FSavedPrimaryFilter.isEmpty()))
        return OfferNewDevice();
    const EIDS question = FParam.NumberIndex == kTagNumber ? kIDS_TagNoNotInList : kIDS_DeviceNotInList;
    if (Platform::MessageBox(Text(question) + Text(kIDS_SearchWholeTable), {}, kQuestion) != kMR_Yes) {
        FSavedPrimaryFilter.clear();
        return 0;
    }
    return SearchWholeTable();
}

std::int64_t CFind_Device::OfferNewDevice() {
    const AW::CLST_Inventory list;
    if (FParam.NumberIndex == 0) {
        if (Show(kIDS_NewDevice, kQuestion) != kMR_Yes)
            return 0;
        return list.ExecuteInsertDLG2(list.GetCurrCustID(), 0, BareText(), {}, {}) ? 1 : 0;
    }
    if (Show(kIDS_NewDeviceByTagNo, kMB_YesNo | kMB_IconInformation) != kMR_Yes)
        return 0;
    return list.ExecuteInsertDLG(BareText()) ? 1 : 0;
}

void CFind_Device::OpenRecord() {
    if (FParam.FoundAction == 1)
        AW::CLST_Inventory().ExecuteTestDLG3({}, nullptr);
    else
        FList->ExecuteEditDLG2({});
}

std::int64_t CFind_Device::SeveralFound() {
    constexpr EIDS kTexts[] = {kIDS_SeveralDevices, kIDS_SeveralSerialNos, kIDS_SeveralTagNos};
    Show(kTexts[std::clamp(FParam.NumberIndex, 0, 2)], kInformation);
    return FilterToMatches();
}

// Electrical-installation facilities

CFind_EI_Facility::CFind_EI_Facility() : AFind_Base(KW::kTD_Facility, "F_NO", "F_DSGN") {}

std::int64_t CFind_EI_Facility::NotFound() {
    if (FFilter.IsEmpty())
        return NotFoundAnywhere();
    const EIDS question = BySecondField() ? kIDS_FacilityNotInList2 : kIDS_FacilityNotInList;
    if (Platform::MessageBox(Text(question) + Text(kIDS_SearchWholeTable), {}, kQuestion) != kMR_Yes)
        return 0;
    return SearchWholeTable();
}

std::int64_t CFind_EI_Facility::NotFoundAnywhere() {
    Show(BySecondField() ? kIDS_NoFacility2 : kIDS_NoFacility, kInformation);
    return 0;
}

std::int64_t CFind_EI_Facility::SeveralFound() {
    Show(BySecondField() ? kIDS_SeveralFacilities2 : kIDS_SeveralFacilities, kInformation);
    return FilterToMatches();
}

// Installation reports

CFind_0100::CFind_0100() : AFind_Base(KW::kTD_VDE0100Report, "F_BERICHTS_NR", {}) {}

std::int64_t CFind_0100::NotFound() {
    Show(kIDS_No0100Report, kInformation);
    return 0;
}

std::int64_t CFind_0100::SeveralFound() {
    Show(kIDS_Several0100Reports, kError);
    return 0;
}

// Due dates

CFind_DeviceDueDate::CFind_DeviceDueDate() : AFind_Base(KW::kTD_DueDate, "LD_DEV_NO", "LD_SERIAL_NO") {}

std::int64_t CFind_DeviceDueDate::NotFound() {
    Show(FParam.NumberIndex == 1 ? kIDS_NoDueDate2 : kIDS_NoDueDate, kInformation);
    return 0;
}

void CFind_DeviceDueDate::OpenRecord() {
    // The due date belongs to a device, whose dialog shows it.
    const AW::CLST_Inventory devices;
    devices.Locate(FList->GetIDValueOf("K_OWNER_ID"));
    if (FParam.FoundAction == 1)
        devices.ExecuteTestDLG3(FList->GetStringValueOf("LK_TASK_KIND"), nullptr);
    else
        devices.ExecuteEditDLG2("fTS_DueDate");
}

std::int64_t CFind_DeviceDueDate::SeveralFound() {
    Show(FParam.NumberIndex == 1 ? kIDS_SeveralDueDates2 : kIDS_SeveralDueDates1, kInformation);
    return FilterToMatches();
}

// Test reports

CFind_DeviceTestReport::CFind_DeviceTestReport() : AFind_Base(KW::kTD_TestReport, "LD_DEV_NO", "LD_SERIAL_NO") {}

std::int64_t CFind_DeviceTestReport::NotFound() {
    Show(FParam.NumberIndex == 1 ? kIDS_NoTestReport2 : kIDS_NoTestReport, kInformation);
    return 0;
}

std::int64_t CFind_DeviceTestReport::SeveralFound() {
    Show(kIDS_SeveralTestReports, kInformation);
    return FilterToMatches();
}

} // namespace Gorvel
