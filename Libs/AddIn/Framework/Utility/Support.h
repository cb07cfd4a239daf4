#pragma once

#include <QString>

namespace AWU {

class AAddIn;

/// Packs the add-in's settings, log and data into an archive on the desktop, and opens a mail to the support.
/// A failure is shown, and no mail opens.
void BuildSupportPackage(AAddIn& addIn);

/// The "mailto:" link to the address that Application.ini holds under this key of [AddIns].
QString MailLink(const QString& addressKey, const QString& subject);

/// The prefix, and the add-in's caption without its vendor.
QString MailSubject(const QString& prefix, AAddIn& addIn);

} // namespace AWU
