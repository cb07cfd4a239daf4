#pragma once

#include <QStringList>
#include <QTemporaryDir>

namespace Test {

/// A private copy of the built installation, with a home, XDG folders and a TMPDIR of its own and no display. The
/// process takes itself for a program in its Bin/. Made once, before the application object.
///
/// The files are hard links: add, remove or replace them (`Platform::WriteFile`), but never write into one.
class CInstallation {
public:
    CInstallation();

private:
    QTemporaryDir fRoot;
};

/// A path in the private installation, such as "Bin/VX" or "UserData/DB".
QString InstallationPath(const QString& relative = {});
/// Moves the built add-ins out of the private installation's AddIns/, except those named, so that a program starts
/// without them: each shows its read-me at the first start.
void LeaveOutAddIns(const QStringList& keep = {});
/// A path in the process's temporary folder.
QString TempPath(const QString& relative = {});

} // namespace Test
