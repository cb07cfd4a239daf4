#include "tools/dorvik/FirebirdClient.h"

#include "BTL/Folders.h"
#include "DB/Database.h"
#include "DB/LongWork.h"
#include "Platform/Format.h"
#include "Platform/Process.h"
#include "Platform/SharedLibrary.h"
#include "tools/dorvik/FileNames.h"
#include "tools/dorvik/Wrapper/Wrapper.h"

#include <QFile>
#include <QScopeGuard>

#include <cerrno>

#include <iberror.h>

namespace DVK {

struct CFirebirdClient::CEntryPoints {
    template <class Function>
    Function* Bind(const char* name) const {
        if (auto* function = Library.Find<Function>(name))
            return function;
        throw Exception(QString("Die Funktion %1 fehlt.").arg(name));
    }

    /// Calls a function whose first argument is the status vector, and raises when it fails.
    template <class Function, class... Args>
    void Check(Function* function, Args... arguments) const {
        ISC_STATUS_ARRAY status{};
        if (function(status, arguments...) != 0)
            throw XFirebird(AdviceFor(status) + GetStatusText(status), HasCode(status, isc_malformed_string));
    }

    /// The server tells a failure in its own words; where the user can mend its cause, this says how.
    static QString AdviceFor(const ISC_STATUS* status) {
        if (HasCode(status, isc_gbak_disk_space_ex) || HasCode(status, ENOSPC, isc_arg_unix))
            return "Auf dem Laufwerk ist nicht genug Platz. Bitte schaffen Sie Platz, oder wählen Sie ein anderes "
                   "Laufwerk.\n\n";
        if (HasCode(status, isc_gbak_missing_bkup_desc) || HasCode(status, isc_gbak_inv_bkup_ver))
            return "Die Datei ist keine Sicherung, die sich hier wiederherstellen lässt. Bitte wählen Sie eine andere "
                   "Sicherung.\n\n";
        if (HasCode(status, isc_bad_db_format))
            return "Die Datei ist keine Datenbank. Bitte wählen Sie die Datenbank des Programms.\n\n";
        return {};
    }

    QString GetStatusText(const ISC_STATUS* status) const {
        QStringList lines;
        for (char line[1024]; Interprete(line, sizeof line, &status) > 0;)
            lines << QString::fromUtf8(line);
        return lines.join('\n');
    }

    static bool HasCode(const ISC_STATUS* status, ISC_STATUS code, ISC_STATUS kind = isc_arg_gds) {
        for (; *status != isc_arg_end; status += *status == isc_arg_cstring ? 3 : 2) {
            if (*status == kind && status[1] == code)
                return true;
        }
        return false;
    }

    Platform::CSharedLibrary Library;
#define ENTRY_POINT(Member, Export) decltype(Export)* Member = Bind<decltype(Export)>(#Export)
    ENTRY_POINT(AttachDatabase, ATTACH_DATABASE);
    ENTRY_POINT(DetachDatabase, DETACH_DATABASE);
    ENTRY_POINT(DropDatabase, DROP_DATABASE);
    ENTRY_POINT(DatabaseInfo, DATABASE_INFO);
    ENTRY_POINT(ServiceAttach, SERVICE_ATTACH);
    ENTRY_POINT(ServiceDetach, SERVICE_DETACH);
    ENTRY_POINT(ServiceStart, SERVICESTART);
    ENTRY_POINT(ServiceQuery, SERVICE_QUERY);
    ENTRY_POINT(Interprete, INTERPRETE);
    ENTRY_POINT(VaxInteger, VAX_INTEGER);
    ENTRY_POINT(ExpandBlock, EXPAND_DPB);
#undef ENTRY_POINT
};

namespace {

std::string LittleEndian(unsigned value, int size) {
    std::string bytes;
    for (int i = 0; i < size; ++i)
        bytes += static_cast<char>(value >> 8 * i);
    return bytes;
}

/// A text within a service request.
std::string Clump(char tag, const QString& text) {
    const std::string bytes = text.toStdString();
    if (bytes.size() > 4096)
        throw Exception("Der Dateiname ist zu lang.");
    return tag + LittleEndian(bytes.size(), 2) + bytes;
}

[[noreturn]] void ThrowFormatError(char item) {
    throw Exception(Platform::Sprintf("Format error ... <%d>n", static_cast<unsigned char>(item)));
}

} // namespace

void CheckBackupFinished(const QString& output) {
    if (!output.contains("gbak:closing file, committing, and finishing"))
        throw Exception(
            "Die Sicherung ist nicht bis zum Ende geschrieben worden. Bitte prüfen Sie, ob auf dem Laufwerk "
            "genug Platz ist, und sichern Sie noch einmal.");
}

void CheckRestoreFinished(const QString& output) {
    if (!output.contains("gbak:finishing, closing, and going home"))
        throw Exception(
            "Die Sicherungsdatei ist unvollständig oder beschädigt. Bitte wählen Sie eine andere Sicherung.");
}

CFirebirdClient::CFirebirdClient() {
    const QString path = BTL::GetBinPath() + "libVX_Firebird.so";
    if (!QFile::exists(path))
        throw Exception("Die Bibliothek „" + path + "“ wurde nicht gefunden. Bitte installieren Sie das Programm neu.");
    try {
        fApi.reset(new CEntryPoints{Platform::CSharedLibrary(path)});
    } catch (const Exception& error) {
        throw Exception("Die Bibliothek „" + path + "“ konnte nicht geladen werden.\n\n" + error.Message());
    }
    DB::SetUpEmbeddedEngine();
    // The embedded engine would wait there for the name of a next volume.
    Platform::EndStandardInput();
}

CFirebirdClient::~CFirebirdClient() {
    if (ISC_STATUS_ARRAY status; IsAttached())
        fApi->DetachDatabase(status, &fDatabase);
}

std::string CFirebirdClient::WithLogin(std::string block) const {
    const QByteArray userName = Connection.UserName.toUtf8();
    const QByteArray password = Connection.Password.toUtf8();
    if (userName.size() > 255 || password.size() > 255)
        throw Exception("Der Benutzername oder das Passwort ist zu lang.");
    fApi->ExpandBlock(&block, isc_dpb_user_name, userName);
    fApi->ExpandBlock(&block, isc_dpb_password, password);
    return block;
}

unsigned CFirebirdClient::Attach(const QString& database) {
    const std::string block = WithLogin({isc_dpb_version1, isc_dpb_num_buffers, 1, 90, isc_dpb_utf8_filename, 0});
    isc_db_handle handle = 0;
    fApi->Check(fApi->AttachDatabase, 0, database.toUtf8().constData(), &handle, block.size(), block.data());
    return handle;
}

void CFirebirdClient::AttachDatabase(const QString& database) {
    fDatabase = Attach(database);
}

void CFirebirdClient::DetachDatabase() {
    isc_db_handle handle = std::exchange(fDatabase, 0);
    fApi->Check(fApi->DetachDatabase, &handle);
}

void CFirebirdClient::DropDatabase(const QString& database) {
    isc_db_handle handle = Attach(database);
    fApi->Check(fApi->DropDatabase, &handle);
}

bool CFirebirdClient::ReadForcedWrites() {
    const char items[] = {isc_info_forced_writes, isc_info_end};
    char reply[40]{};
    fApi->Check(fApi->DatabaseInfo, &fDatabase, sizeof items, items, sizeof reply, reply);
    if (reply[0] != isc_info_forced_writes)
        ThrowFormatError(reply[0]);
    return fApi->VaxInteger(reply + 3, fApi->VaxInteger(reply + 1, 2)) == 1;
}

void CFirebirdClient::Backup(const QString& database, const QString& file, bool verbose) {
    std::string request = char(isc_action_svc_backup) + Clump(isc_spb_dbname, database) + Clump(isc_spb_bkp_file, file);
    if (verbose)
        request += char(isc_spb_verbose);
    const QString output = RunService(request);
    if (verbose)
        CheckBackupFinished(output);
}

void CFirebirdClient::Restore(const QString& file, const QString& database) {
    CheckRestoreFinished(RunService(char(isc_action_svc_restore) + Clump(isc_spb_bkp_file, file) +
                                    Clump(isc_spb_dbname, database) + char(isc_spb_verbose) + char(isc_spb_options) +
                                    LittleEndian(isc_spb_res_replace, 4)));
}

void CFirebirdClient::SetWriteMode(const QString& database, bool forcedWrites) {
    RunService(char(isc_action_svc_properties) + Clump(isc_spb_dbname, database) + char(isc_spb_prp_write_mode) +
               char(forcedWrites ? isc_spb_prp_wm_sync : isc_spb_prp_wm_async));
}

unsigned CFirebirdClient::AttachService() {
    const QByteArray name = (ServerPrefix(Connection.Database) + "service_mgr").toUtf8();
    const std::string block = WithLogin({isc_spb_version, isc_spb_current_version, isc_spb_utf8_filename, 0});
    isc_svc_handle service = 0;
    try {
        fApi->Check(fApi->ServiceAttach, 0, name.constData(), &service, block.size(), block.data());
    } catch (const XFirebird& error) {
        throw XNoServiceManager("Der Datenbankserver ist nicht erreichbar oder lehnt die Anmeldung ab. Bitte prüfen "
                                "Sie Servernamen, Benutzernamen und Passwort.\n\n" +
                                error.Message());
    }
    return service;
}

QString CFirebirdClient::RunService(const std::string& request) {
    isc_svc_handle service = AttachService();
    const auto detach = qScopeGuard([&] {
        // By now the action has its outcome, which a failed detach does not change.
        ISC_STATUS_ARRAY status;
        fApi->ServiceDetach(status, &service);
    });
    if (OnServiceAttached)
        OnServiceAttached();
    // The embedded engine tells its own prompts to the terminal; what it has to say comes back through the query.
    const Platform::CMutedStandardOutput muted;
    fApi->Check(fApi->ServiceStart, &service, nullptr, request.size(), request.data());
    return WaitForService(service);
}

QString CFirebirdClient::WaitForService(unsigned service) {
    // Line by line only for whoever shows the lines or may stop the action: each is a call.
    const bool byLine = OnOutput || IsCancelled;
    const char item = byLine ? isc_info_svc_line : isc_info_svc_to_eof;
    // So that a service that has nothing to say for a while still lets the user stop it.
    const std::string send = IsCancelled ? char(isc_info_svc_timeout) + LittleEndian(1, 4) : std::string();
    QByteArray output;
    std::vector<char> reply(byLine ? 4096 : 32768);
    for (;;) {
        if (IsCancelled && IsCancelled())
            throw DB::XCancelled();
        fApi->Check(fApi->ServiceQuery, &service, nullptr, send.size(), send.data(), 1, &item, reply.size(),
                    reply.data());
        if (reply[0] != item)
            ThrowFormatError(reply[0]);
        const int length = fApi->VaxInteger(&reply[1], 2);
        if (length < 0 || 3 + length >= static_cast<int>(reply.size()))
            ThrowFormatError(reply[0]);
        const char next = reply[3 + length];
        if (length == 0) {
            if (next == isc_info_svc_timeout || next == isc_info_data_not_ready)
                continue;
            if (next != isc_info_end)
                ThrowFormatError(next);
            break;
        }
        if (next != isc_info_end && next != isc_info_truncated)
            ThrowFormatError(next);
        const QByteArray text(&reply[3], length);
        if (OnOutput)
            OnOutput(QString::fromUtf8(text).trimmed());
        output += text;
        if (item == isc_info_svc_line)
            output += '\n';
    }
    return QString::fromUtf8(output);
}

} // namespace DVK
