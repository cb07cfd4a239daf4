#include "DB/Database.h"
#include "RO/Database.h"

#include <QDir>
#include <QScopeGuard>
#include <QUuid>

namespace RO {
namespace {

void CreateAndFill(const DB::CDbLoginData& login, const QString& script) {
    TUDAC_Database connection;
    connection.Login = login;
    connection.Create();
    connection.ExecuteScript(script);
    connection.Disconnect();
}

} // namespace

void CreateDatabase(const DB::CDbLoginData& login, const ADatabaseDef& def) {
    const auto script = def.CreateScript();
    // A server's files are out of our reach; it refuses by itself to overwrite one.
    if (login.Protocol != DB::kPR_Local)
        return CreateAndFill(login, script);

    if (QFileInfo::exists(login.Database))
        throw EFileError(QString("Die Datei %1 gibt es schon; sie wird nicht überschrieben.").arg(login.Database));
    QDir().mkpath(QFileInfo(login.Database).absolutePath());
    auto temporary = login;
    temporary.Database += '.' + QUuid::createUuid().toString(QUuid::Id128).first(8) + ".new";
    const auto removeLeftover = qScopeGuard([&] { QFile::remove(temporary.Database); });
    CreateAndFill(temporary, script);

    // Fails rather than replace a file that another program has made meanwhile.
    if (QFile file(temporary.Database); !file.rename(login.Database))
        throw EFileError(
            QString("Die Datenbank %1 kann nicht angelegt werden: %2").arg(login.Database, file.errorString()));
}

} // namespace RO
