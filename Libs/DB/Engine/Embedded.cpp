#include "DB/Database.h"
#include "Platform/Files.h"

#include <QFile>
#include <QFileInfo>

namespace DB {
namespace {

// SuperClassic lets several processes open one file. Sorts of a whole list stay in memory.
constexpr char kConfiguration[] = "ServerMode = SuperClassic\n"
                                  "Providers = Remote,Engine12\n"
                                  "DefaultDbCachePages = 2048\n"
                                  "TempCacheLimit = 128M\n";

/// Follows from the user id alone: a scheduled job with another environment must find the same one, because two
/// processes that share a file but not their locks can corrupt it.
QString EngineFolder(const QString& name) {
    const auto base = QString("/tmp/praximo-firebird-%1").arg(Platform::UserId());
    Platform::MakePrivateFolder(base);
    Platform::MakePrivateFolder(base + '/' + name);
    return base + '/' + name;
}

} // namespace

void SetUpEmbeddedEngine() {
    if (qEnvironmentVariableIsEmpty("FIREBIRD")) {
        const auto root = EngineFolder("root");
        if (const auto file = root + "/firebird.conf";
            !QFile::exists(file) || Platform::ReadFile(file) != kConfiguration)
            Platform::WriteFile(file, kConfiguration);
        // The engine loads its character sets from below its root, and takes its module only as a file there.
        const auto intl = root + "/intl";
        if (QFileInfo(intl).isSymLink())
            QFile::remove(intl);
        Platform::MakePrivateFolder(intl);
        for (const char* name : {"fbintl.conf", "libfbintl.so"}) {
            const QFileInfo engine(QString(VX_FIREBIRD_INTL_DIR) + '/' + name), ours(intl + '/' + name);
            if (engine.exists() &&
                (!ours.exists() || ours.size() != engine.size() || ours.lastModified() < engine.lastModified()))
                Platform::WriteFile(ours.filePath(), Platform::ReadFile(engine.filePath()));
        }
        qputenv("FIREBIRD", QFile::encodeName(root));
    }
    if (qEnvironmentVariableIsEmpty("FIREBIRD_LOCK"))
        qputenv("FIREBIRD_LOCK", QFile::encodeName(EngineFolder("lock")));
}

} // namespace DB
