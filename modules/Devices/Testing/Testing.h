#pragma once

#include "Base/Forms/Base_DbLST.h"
#include "Model/DeviceTest.h"
#include "VXRO/Classes.h"

namespace DEV {

/// As the options say.
VXRO::CReportRules GetReportRules();
/// Name, street, postcode and town of the firm that tests: the service provider where the options name one, else the
/// licensee.
std::array<QString, 4> GetTestingFirm();
/// The device's due date for that kind of task or else its earliest one that is not suspended; 0 when it has none.
DB::TID FindDueDate(DB::TID device, const QString& taskKind = {});
/// Lets the user test a device for a due date (0: the standard test). Answers the key of the report, which is
/// committed by then, or 0.
DB::TID ExecuteTest(DB::TID device, DB::TID dueDate);
/// What a list's command that tests needs: a device, and the user's right to store a test report.
inline const TBase_DbLST::CCommandNeeds kTestNeeds{
    .Row = true, .Privilege = UR::kTP_Insert, .ClassNo = VXRO::kTestReport};

} // namespace DEV
