#include "addins/quenta/Cardo.h"

#include "Platform/DateTime.h"

namespace Quenta {

CCardo::CCardo() {
    Load();
    // A new file gets all defaults at the first save.
    if (!SectionExists("SPECIFIC"))
        SetModified();
}

QString CCardo::GetChosenLabel() const {
    switch (fChoice) {
    case kRepeatTest:
        return fRepeatLabel;
    case kRepairTest:
        return fRepairLabel;
    default:
        return {};
    }
}

void CCardo::ReadSpecific() {
    fVersion = ReadInt("Cardo_Version", 0);
    fActive = ReadBool("AddIn is activ", true);
    fShowDialogAfterTest = ReadBool("display dialog after test", true);
    fChoice = ReadBool("Repair or repeat test", false) ? kRepairTest : kRepeatTest;
    fRepairLabel = ReadString("Repair test", "DIN EN 50678");
    fRepeatLabel = ReadString("Repeat test", "DIN EN 50699");
    fLogCreated = float(ReadDouble("Date creation of the log file", TDateTime::Now().Days()));
    fWithoutTestKind = ReadBool("filter test-report without test kind", false);
}

void CCardo::WriteSpecific() {
    WriteInt("Cardo_Version", fVersion);
    WriteBool("AddIn is activ", fActive);
    WriteBool("display dialog after test", fShowDialogAfterTest);
    WriteInt("Repair or repeat test", fChoice);
    WriteString("Repair test", fRepairLabel);
    WriteString("Repeat test", fRepeatLabel);
    WriteDouble("Date creation of the log file", fLogCreated);
    WriteBool("filter test-report without test kind", fWithoutTestKind);
}

} // namespace Quenta
