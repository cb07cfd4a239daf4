#include "DB/LoginData.h"

#include "BTL/Folders.h"
#include "BTL/Ini.h"
#include "DB/Database.h"
#include "Platform/CommandLine.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace DB {
namespace {

QRegularExpressionMatch MatchServerURL(const QString& url) {
    // A single letter before the colon is a drive.
    static const QRegularExpression pattern(R"(^([\w.-]{2,}|\[[0-9A-Fa-f:.]+\])(?:/(\d+))?:(.+)$)");
    return pattern.match(url);
}

void TakeSwitch(QString& value, const QString& line, const QString& name) {
    if (const auto found = Platform::FindSwitch(line, name); found && !found->Value.isEmpty())
        value = found->Value;
}

void TakeDatabaseSwitch(CDbLoginData& login, const QString& line, const QString& name) {
    QString url;
    TakeSwitch(url, line, name);
    if (!url.isEmpty()) {
        login.Dialect = kSD_Firebird;
        login.setDatabaseURL(url);
        // Where the caller stands, not where the program later works.
        if (login.IsEmbedded())
            login.Database = QFileInfo(login.Database).absoluteFilePath();
    }
}

/// A file of the user data is named relative to it, so that a copy of an installation opens its own databases.
QString StoredPath(const CDbLoginData& login) {
    const QString userData = BTL::GetUserDataPath();
    if (login.IsEmbedded() && login.Database.startsWith(userData))
        return login.Database.mid(userData.size());
    return login.getDatabaseURL();
}

} // namespace

QString CDbLoginData::getDatabaseURL() const {
    if (Database.isEmpty() || Protocol == kPR_Local || MatchServerURL(Database).hasMatch())
        return Database;
    const auto server = Server.isEmpty() ? "localhost" : Server;
    return server + (Port > 0 ? '/' + QString::number(Port) : QString()) + ':' + Database;
}

void CDbLoginData::setDatabaseURL(const QString& url) {
    const auto match = MatchServerURL(url);
    Protocol = match.hasMatch() ? kPR_TCP : kPR_Local;
    Server = match.captured(1);
    Port = match.captured(2).toInt();
    Database = match.hasMatch() ? match.captured(3) : url;
}

bool CDbLoginData::IsEmbedded() const {
    return Protocol == kPR_Local && !MatchServerURL(Database).hasMatch();
}

void CDbLoginData::AssignVXCommandline(const QString& line) {
    TakeDatabaseSwitch(*this, line, "-Database");
    TakeSwitch(UserName, line, "-DBUsername");
    TakeSwitch(Password, line, "-DBPassword");
    TakeSwitch(Role, line, "-DBRole");
}

void CDbLoginData::AssignAdminCommandline(const QString& line) {
    TakeDatabaseSwitch(*this, line, "-AdminDatabase");
    for (const QString prefix : {"-DB", "-AdminDB"}) {
        TakeSwitch(UserName, line, prefix + "Username");
        TakeSwitch(Password, line, prefix + "Password");
        TakeSwitch(Role, line, prefix + "Role");
    }
}

void CDbLoginData::CheckConnectionValues(const std::function<void(TUDAC_Database&)>& onConnected) const {
    TUDAC_Database database;
    database.Login = *this;
    database.Connect();
    if (onConnected)
        onConnected(database);
}

void CDbLoginData::AssignNoneEmptyAuthenticationOf(const CDbLoginData& other) {
    for (const auto member : {&CDbLoginData::UserName, &CDbLoginData::Password, &CDbLoginData::Role})
        if (!(other.*member).isEmpty())
            this->*member = other.*member;
}

void CDbLoginData::ReadFrom(BTL::AIni& ini, const QString& section) {
    const BTL::CIniSection selected(ini, section);
    const CDbLoginData defaults;
    setDatabaseURL(ini.ReadString("Path"));
    if (IsEmbedded() && !Database.isEmpty() && QDir::isRelativePath(Database))
        Database = BTL::GetUserDataPath() + Database;
    if (const int protocol = ini.ReadInt("Protocol", kPR_Local); protocol > kPR_TCP)
        Protocol = EProtocol(protocol);
    Dialect = ESqlDialectTag(ini.ReadInt("Dialect", defaults.Dialect));
    Authentication = EAuthentication(ini.ReadInt("Authentication", defaults.Authentication));
    UserName = ini.ReadString("UserName", defaults.UserName);
    Role = ini.ReadString("Role");
    Remember = ini.ReadBool("Remember", defaults.Remember);
    PasswordStorage = EPasswordStorage(ini.ReadInt("PasswordStorage", defaults.PasswordStorage));
    Password = ini.ReadCryptString("Password");
}

void CDbLoginData::WriteTo(BTL::AIni& ini, const QString& section) const {
    const BTL::CIniSection selected(ini, section);
    ini.WriteString("Path", StoredPath(*this));
    ini.WriteInt("Protocol", Protocol);
    ini.WriteInt("Dialect", Dialect);
    ini.WriteInt("Authentication", Authentication);
    ini.WriteString("UserName", UserName);
    ini.WriteString("Role", Role);
    ini.WriteBool("Remember", Remember);
    ini.WriteInt("PasswordStorage", PasswordStorage);
    if (Remember && PasswordStorage != kPS_None && !Password.isEmpty())
        ini.WriteCryptString("Password", Password);
    else
        ini.DeleteKey("Password");
}

} // namespace DB
