#include "DB/Engine/Connect.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>
#include <QtEndian>

namespace DB {
namespace {

constexpr int kPageSize = 8192;
constexpr int kConnectSeconds = 10;

constexpr char kMissing[] = "Die Datenbank \"%1\" wurde nicht gefunden. Ist ihr Ordner verschoben oder nicht "
                            "eingehängt? Bitte prüfen Sie den Pfad, oder wählen Sie eine andere Datenbank.";
constexpr char kNoPermission[] = "Die Datenbank \"%1\" darf nicht gelesen und geschrieben werden. Bitte prüfen Sie "
                                 "die Zugriffsrechte der Datei.";
constexpr char kReadOnlyDisk[] = "Die Datenbank \"%1\" liegt auf einem schreibgeschützten Datenträger. Bitte geben Sie "
                                 "ihn zum Schreiben frei, oder legen Sie die Datenbank an einen anderen Ort.";
constexpr char kLocked[] = "Die Datenbank \"%1\" ist von einem anderen Programm oder Benutzer gesperrt. Bitte beenden "
                           "Sie das andere Programm, oder verbinden Sie sich über einen Firebird-Server.";
constexpr char kHeldElsewhere[] =
    "Die Datenbank \"%1\" ist gesperrt, weil ein Programm eines anderen Benutzers sie geöffnet hat (oder eines, dessen "
    "FIREBIRD_LOCK auf einen anderen Ordner zeigt). Ohne Firebird-Server kann eine Datenbankdatei nur von den "
    "Programmen eines Benutzers zugleich geöffnet werden. Bitte beenden Sie das andere Programm, oder verbinden Sie "
    "sich über einen Firebird-Server.";
constexpr char kForeign[] = "Die Datei \"%1\" ist keine Datenbank von Firebird 3. Bitte wählen Sie eine andere Datei, "
                            "oder stellen Sie eine Sicherung wieder her.";
constexpr char kUnreachable[] = "Der Server der Datenbank \"%1\" ist nicht erreichbar. Bitte prüfen Sie Servername, "
                                "Port und Netzwerk, und ob Firebird dort läuft.";
constexpr char kWrongLogin[] = "Die Anmeldung an der Datenbank \"%1\" wurde abgelehnt. Bitte prüfen Sie Benutzername "
                               "und Kennwort des Datenbankbenutzers.";
constexpr char kNotOpened[] = "Die Datenbank \"%1\" kann nicht geöffnet werden. Bitte prüfen Sie Pfad und "
                              "Zugriffsrechte.";
constexpr char kNotCreated[] = "Die Datenbank \"%1\" kann nicht angelegt werden. Bitte prüfen Sie, ob es die Datei "
                               "schon gibt und ob in den Ordner geschrieben werden darf.";

[[noreturn]] void Refuse(const char* advice, const CDbLoginData& login) {
    throw XDatabase(QString::fromUtf8(advice).arg(login.getDatabaseURL()), isc_io_error);
}

const char* AdviceFor(const XEngine& error, EOpenMode mode) {
    if (error.Has(isc_login))
        return kWrongLogin;
    if (error.Has(isc_already_opened) || error.Has(isc_shutdown) || error.Arguments().contains("lock"))
        return kLocked;
    if (error.Code() == kErr_ConnectionLost)
        return kUnreachable;
    if (mode != kOM_Attach)
        return kNotCreated;
    if (error.Has(isc_bad_db_format) || error.Has(isc_wrong_ods) || error.Arguments().contains("read"))
        return kForeign;
    return kNotOpened;
}

void CheckSupported(const CDbLoginData& login) {
    if (login.Dialect != kSD_Firebird)
        throw XDatabase("Microsoft SQL Server wird nicht unterstützt. Bitte wählen Sie eine Firebird-Datenbank.", 0);
    if (login.Protocol != kPR_Local && login.Protocol != kPR_TCP)
        throw XDatabase("Die Netzwerkprotokolle \"Net BEUI\" und \"Novell\" werden nicht unterstützt. Bitte wählen "
                        "Sie \"Lokal\" oder \"TCP IP\".",
                        0);
    if (login.Database.isEmpty())
        throw XDatabase("Es ist keine Datenbank angegeben. Bitte wählen Sie eine Datenbank.", 0);
}

QByteArray ParameterBlock(const CDbLoginData& login, EOpenMode mode) {
    QByteArray block(1, isc_dpb_version1);
    const auto add = [&block](int tag, const QByteArray& value) {
        block.append(char(tag)).append(char(value.left(255).size())).append(value.left(255));
    };
    const auto addNumber = [&add](int tag, qint32_le value) {
        add(tag, QByteArray(reinterpret_cast<const char*>(&value), sizeof value));
    };
    add(isc_dpb_utf8_filename, {});
    add(isc_dpb_lc_ctype, "UTF8");
    add(isc_dpb_config, login.IsEmbedded() ? "Providers=Engine12" : "Providers=Remote");
    add(isc_dpb_user_name, login.UserName.isEmpty() ? "SYSDBA" : login.UserName.toUtf8());
    if (!login.IsEmbedded()) {
        add(isc_dpb_password, login.Password.toUtf8());
        addNumber(isc_dpb_connect_timeout, qint32_le(kConnectSeconds));
    }
    if (!login.Role.isEmpty())
        add(isc_dpb_sql_role_name, login.Role.toUtf8());
    addNumber(isc_dpb_sql_dialect, qint32_le(SQL_DIALECT_V6));
    if (mode != kOM_Attach) {
        add(isc_dpb_set_db_charset, "UTF8");
        addNumber(isc_dpb_page_size, qint32_le(kPageSize));
        addNumber(isc_dpb_force_write, qint32_le(mode == kOM_Create));
    }
    return block;
}

GRef<Firebird::IAttachment> CallProvider(CStatus& status, const CDbLoginData& login, EOpenMode mode) {
    const auto url =
        (login.IsEmbedded() ? QFileInfo(login.Database).absoluteFilePath() : login.getDatabaseURL()).toUtf8();
    const auto block = ParameterBlock(login, mode);
    const auto* parameters = reinterpret_cast<const unsigned char*>(block.constData());
    const GRef<Firebird::IProvider> provider(Master().getDispatcher());
    try {
        return GRef<Firebird::IAttachment>(
            mode == kOM_Attach ? provider->attachDatabase(&status, url.constData(), block.size(), parameters)
                               : provider->createDatabase(&status, url.constData(), block.size(), parameters));
    } catch (const XEngine& error) {
        const auto advice = QString::fromUtf8(AdviceFor(error, mode)).arg(login.getDatabaseURL());
        throw XDatabase(advice + "\n\n" + error.EngineText(), error.Code(), error.Arguments());
    }
}

} // namespace

std::unique_ptr<Platform::CFileClaim> ClaimFile(const CDbLoginData& login) {
    const QFileInfo file(login.Database);
    if (!file.isFile())
        Refuse(file.dir().exists() && !file.dir().isReadable() ? kNoPermission : kMissing, login);
    if (!file.isReadable() || !file.isWritable())
        Refuse(QStorageInfo(file.absolutePath()).isReadOnly() ? kReadOnlyDisk : kNoPermission, login);
    auto claim = std::make_unique<Platform::CFileClaim>(login.Database, qEnvironmentVariable("FIREBIRD_LOCK"));
    if (claim->IsContested())
        Refuse(kHeldElsewhere, login);
    return claim;
}

COpenDatabase OpenDatabase(const CDbLoginData& login, EOpenMode mode) {
    CheckSupported(login);
    CStatus status;
    COpenDatabase database;
    if (login.IsEmbedded() && mode == kOM_Attach)
        database.Claim = ClaimFile(login);
    database.Handle = CallProvider(status, login, mode);
    if (login.IsEmbedded() && mode != kOM_Attach) {
        // The embedded engine checks no password, so the file's mode is all that protects the data.
        if (!QFile::setPermissions(login.Database, QFile::ReadOwner | QFile::WriteOwner))
            qWarning("The mode of %s cannot be set.", qUtf8Printable(login.Database));
        database.Claim = ClaimFile(login);
    }
    return database;
}

} // namespace DB
