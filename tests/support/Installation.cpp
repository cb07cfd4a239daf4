#include "tests/support/Installation.h"

#include "Platform/Application.h"
#include "Platform/Files.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace {

QString gRoot;

/// Links keep the programs in the copy, where symbolic ones would lead them back to the build's installation.
void LinkFolder(const fs::path& from, const fs::path& to) {
    fs::create_directories(to);
    // Failures are skipped: a build may be replacing files just now, and a test that misses one will say so.
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(from, error)) {
        const fs::path target = to / entry.path().filename();
        if (entry.is_directory(error))
            LinkFolder(entry.path(), target);
        else if (fs::create_hard_link(entry.path(), target, error); error)
            fs::copy_file(entry.path(), target, error);
    }
}

void SetFolderVariable(const char* variable, const QString& relative) {
    Platform::MakePrivateFolder(gRoot + '/' + relative);
    qputenv(variable, QFile::encodeName(gRoot + '/' + relative));
}

void LeaveTheDesktop() {
    for (const char* variable :
         {"DISPLAY", "WAYLAND_DISPLAY", "XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "QT_QPA_PLATFORMTHEME"})
        qunsetenv(variable);
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + QFile::encodeName(gRoot) + "/run/no-bus");

    const QString screen = gRoot + "/screen.json";
    Platform::WriteFile(screen, R"({"screens": [{"name": "Test", "width": 1920, "height": 1080, "logicalDpi": 96}]})");
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(screen));
}

} // namespace

namespace Test {

CInstallation::CInstallation() : fRoot(QDir::tempPath() + "/vx-XXXXXX") {
    if (!fRoot.isValid())
        throw std::runtime_error("No temporary folder: " + fRoot.errorString().toStdString());
    gRoot = QDir(fRoot.path()).canonicalPath();

    const fs::path built = VX_INSTALLATION;
    const fs::path copy = InstallationPath().toStdString();
    for (const char* folder : {"Bin", "AddIns", "ProgramData"})
        LinkFolder(built / folder, copy / folder);
    fs::create_directory_symlink(built / "Lib", copy / "Lib");
    Platform::SetExeName(InstallationPath("Bin/" + QFileInfo(Platform::ExeName()).fileName()));

    SetFolderVariable("HOME", "home");
    SetFolderVariable("XDG_CONFIG_HOME", "home/.config");
    SetFolderVariable("XDG_DATA_HOME", "home/.local/share");
    SetFolderVariable("XDG_STATE_HOME", "home/.local/state");
    SetFolderVariable("XDG_CACHE_HOME", "home/.cache");
    SetFolderVariable("XDG_RUNTIME_DIR", "run");
    SetFolderVariable("TMPDIR", "tmp");
    Platform::MakeFolder(Platform::UserFolder(Platform::EUserFolder::Desktop));
    Platform::MakeFolder(Platform::UserFolder(Platform::EUserFolder::Documents));
    LeaveTheDesktop();
}

QString InstallationPath(const QString& relative) {
    return gRoot + (relative.isEmpty() ? "/PRAXIMO" : "/PRAXIMO/" + relative);
}

void LeaveOutAddIns(const QStringList& keep) {
    QDir addIns(InstallationPath("AddIns"));
    for (const QString& file : addIns.entryList({"*.so"}, QDir::Files))
        if (!keep.contains(QFileInfo(file).completeBaseName()))
            addIns.rename(file, file + ".off");
}

QString TempPath(const QString& relative) {
    return gRoot + (relative.isEmpty() ? "/tmp" : "/tmp/" + relative);
}

} // namespace Test
