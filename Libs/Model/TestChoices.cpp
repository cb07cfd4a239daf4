#include "Model/TestChoices.h"

#include "Model/TestStep.h"
#include "RO/Database.h"

namespace VXRO {
namespace {

enum ETestKind : int { kTK_First = 1, kTK_Repeated = 2 };

/// The texts of these columns that say something.
QStringList FilledTexts(const DB::CResult& row, std::initializer_list<int> columns) {
    QStringList texts;
    for (const int column : columns)
        if (const QString text = row[column].ToString(); !text.isEmpty() && text != "-")
            texts << text;
    return texts;
}

/// Each row is a key and its text.
std::vector<CChoice> ChoicesOf(DB::CResult rows) {
    std::vector<CChoice> choices;
    while (rows.Next())
        choices.push_back({rows[0].ToInt64(), rows[1].ToString()});
    return choices;
}

} // namespace

CTestChoices CTestChoices::Of(RO::ADatabase& database, DB::TID deviceId) {
    TUDAC_Database& connection = database.Connection();
    CTestChoices choices;
    auto device = connection.Select(
        "select DEV_NO, LT_DEV_KIND, LT_MANUFACTURER, LT_TYPE_NAME, 'Serien-Nr. ' || nullif(SERIAL_NO, ''), "
        "C_CUSTOMER, L_LOCATION from C_DEVICE where DEV_ID = ?",
        deviceId);
    if (device.Next()) {
        choices.Device = FilledTexts(device, {0, 1, 2, 3, 4});
        choices.Place = FilledTexts(device, {5, 6});
    }

    choices.DueDates = ChoicesOf(
        connection.Select("select K_ID, coalesce(iif(F_TASK_KIND_ACTIVE = 1, LK_TASK_KIND, LT_TASK), 'Termin') "
                          "from VD_DUE_DATE where K_OWNER_ID = ? order by F_DATE",
                          deviceId));
    choices.OwnSpec = CTestPlan::OfDevice(database, deviceId).Name;
    choices.OtherSpecs = ChoicesOf(connection.Select(
        "select TEST_SPEC_ID, NAME from TEST_SPEC where NAME <> ? order by NAME", choices.OwnSpec.left(100)));
    choices.TestKinds = ChoicesOf(connection.Select("select LU_NO, TEXT from LU_TEST_KIND order by LU_NO"));
    const Variant last = connection.SelectValue("select LAST_SAFETY_TEST from DEVICE where DEV_ID = ?", deviceId);
    choices.TestKind = last.IsNull() ? kTK_First : kTK_Repeated;
    return choices;
}

} // namespace VXRO
