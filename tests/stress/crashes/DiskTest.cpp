// A full disk and a user folder that may not be written: the main program says what to do, and loses nothing.

#include "Platform/Files.h"
#include "RO/Transfer/Export.h"
#include "VXRO/Classes.h"
#include "tests/stress/crashes/Checks.h"
#include "tests/stress/crashes/Works.h"
#include "tests/support/Database.h"
#include "tests/support/Test.h"

#include <QStorageInfo>

#include <iostream>

namespace {

void Mount(const QStringList& arguments) {
    const auto result = RunProgram("/usr/bin/mount", arguments);
    if (result.ExitCode != 0)
        throw std::runtime_error("mount " + arguments.join(' ').toStdString() + ": " + result.Errors);
}

/// A file system of its own over a folder, with what the folder held, for as long as this object lives.
class CMounted {
public:
    /// A small disk, of `bytes` more than the folder holds.
    static CMounted SmallDisk(const QString& folder, qint64 bytes) {
        qint64 used = 0;
        for (const QFileInfo& file : QDir(folder).entryInfoList(QDir::Files))
            used += file.size();
        return CMounted(folder, {"-t", "tmpfs", "-o", QString("size=%1,mode=0700").arg(used + bytes), "tmpfs"});
    }
    /// The folder, which nobody may write.
    static CMounted ReadOnly(const QString& folder) { return CMounted(folder, {}); }

    CMounted(CMounted&& other) noexcept : fFolder(std::exchange(other.fFolder, {})) {}
    ~CMounted() {
        if (!fFolder.isEmpty())
            RunProgram("/usr/bin/umount", {fFolder});
    }

    /// Gives the disk that much more room.
    void Grow(qint64 bytes) {
        Mount({"-o", QString("remount,size=%1").arg(QStorageInfo(fFolder).bytesTotal() + bytes), fFolder});
    }

private:
    CMounted(const QString& folder, const QStringList& arguments) : fFolder(folder) {
        if (arguments.isEmpty()) {
            Mount({"--bind", folder, folder});
            Mount({"-o", "remount,bind,ro", folder});
            return;
        }
        const QString kept = TempPath("kept");
        QDir().rename(folder, kept);
        Platform::MakeFolder(folder);
        Mount(arguments + QStringList(folder));
        for (const QString& file : QDir(kept).entryList(QDir::Files))
            QFile::copy(kept + '/' + file, folder + '/' + file);
        QDir(kept).removeRecursively();
    }

    QString fFolder;
};

/// Both databases, with the sample workshop in the data database.
class Disks : public testing::Test {
protected:
    void SetUp() override {
        DB::SetUpEmbeddedEngine();
        InstallDatabases();
        ASSERT_EQ(RunProgram("VX", {"-AutoImportFile", VX_DEMO_FILE, "-Exit"}).ExitCode, 0);
        fStored = StateOf(fDatabase, kImportState);
    }

    /// All that was stored is there, the databases are sound, and the program starts on them.
    void ExpectNothingLost() {
        EXPECT_EQ(StateOf(fDatabase, kImportState), fStored);
        QStringList warnings;
        for (const QString& file : {fDatabase, VX::GetDefaultAdminLogin().Database})
            ExpectSound(file, warnings);
        if (!warnings.isEmpty())
            std::cout << "Validation warned: " << warnings.join("; ").toStdString() << std::endl;
        ExpectStartsWithoutHelp(InstallationPath());
    }

    const QString fDatabase = VX::GetDefaultDataLogin().Database;
    QString fStored;
};

TEST_F(Disks, AnImportThatDoesNotFitOnTheDiskSaysWhatToDoAndLosesNothing) {
    const QString file = TempPath("Devices.xml");
    {
        CDatabases databases("_Export");
        databases.GivenManyDevices(5000, 2);
        ASSERT_EQ(RO::CIE_StdExport(file, {}, databases.Database).Execute(VXRO::kDevice), RO::kIE_Ok);
    }
    InstallDatabases();
    SetUp();
    auto disk = CMounted::SmallDisk(QFileInfo(fDatabase).path(), 256 * 1024);

    const QStringList import{"-AutoImportFile", file, "-Exit"};
    const auto full = RunProgram("VX", import);
    EXPECT_EQ(full.ExitCode, 255);
    EXPECT_THAT(full.Errors, HasSubstr("Der Import ist fehlgeschlagen. Es wurde nichts geändert."));
    EXPECT_THAT(full.Errors, HasSubstr("Auf dem Datenträger der Datenbank ist kein Platz mehr frei. Bitte schaffen"));
    ExpectNothingLost();

    disk.Grow(256 * 1024 * 1024);
    EXPECT_EQ(RunProgram("VX", import).ExitCode, 0);
    EXPECT_NE(StateOf(fDatabase, kImportState), fStored);
}

TEST_F(Disks, AUserFolderThatMayNotBeWrittenSaysWhatToDoAndLosesNothing) {
    {
        const auto readOnly = CMounted::ReadOnly(InstallationPath("UserData"));
        for (const QStringList& arguments : {QStringList{"-Exit"}, {"-AutoImportFile", VX_DEMO_FILE, "-Exit"}}) {
            const auto start = RunProgram("VX", arguments);
            EXPECT_EQ(start.ExitCode, 255);
            EXPECT_THAT(start.Errors,
                        HasSubstr("liegt auf einem schreibgeschützten Datenträger. Bitte geben Sie ihn "
                                  "zum Schreiben frei, oder legen Sie die Datenbank an einen anderen Ort."));
        }
    }
    ExpectNothingLost();
}

} // namespace
