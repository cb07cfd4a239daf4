#include "BTL/Assert.h"

#include "Platform/Application.h"
#include "Platform/MessageBox.h"

namespace UTL {
namespace {

constexpr char kCaption[] = "Internal error";

QString AssertionText(const QString& reason, std::source_location where) {
    return XMsg(kXS_InternalError) + reason + '\n' + where.file_name() + "\nLine " + QString::number(where.line());
}

bool UserWantsToGoOn(const QString& reason, std::source_location where) {
    if (!Platform::IsInteractive() || !Platform::IsMainThread())
        return false;
    const QString question = AssertionText(reason, where) + "\n\n Throw Assertion ?";
    return Platform::MessageBox(question, kCaption, kMB_YesNo) != kMR_Yes;
}

} // namespace

QString XMsg(EXStrings id) {
    switch (id) {
    case kXS_InternalError:
        return "Ein interner Fehler ist aufgetreten.\nBitte wenden Sie sich an den Hersteller.\n";
    case kXS_IniWriteProtected:
        return "Die Ini-Datei \n'%s'\nist schreibgeschützt.\n"
               "Entfernen Sie bitte den Schreibschutz, damit die Daten gespeichert werden können.";
    }
    return {};
}

XAssert::XAssert(const QString& reason, std::source_location where)
    : Exception(AssertionText(reason, where)), fReason(reason), fWhere(where) {}

void THROW_XAssert(const QString& reason, std::source_location where) {
    if (!UserWantsToGoOn(reason, where))
        throw XAssert(reason, where);
}

void Fail(const QString& reason, std::source_location where) {
    THROW_XAssert(reason, where);
    throw XAssert(reason, where);
}

void ReportAssert(const QString& reason, std::source_location where) noexcept {
    Platform::MessageBox(AssertionText(reason, where), kCaption, kMB_IconError);
}

} // namespace UTL
