#include "DB/Engine/Status.h"

#include <atomic>
#include <cerrno>

namespace DB {
namespace {

std::atomic<bool> gIsEngineUsed = false;

/// What a group of the engine's codes means to a user, and the code that stands for the group.
struct CMeaning {
    std::vector<int> Codes;
    const char* Text;
    /// 0 keeps the engine's.
    int Code = 0;
};

const CMeaning kMeanings[] = {
    {{isc_network_error, isc_net_read_err, isc_net_write_err, isc_lost_db_connection, isc_att_shutdown, isc_shutdown},
     "Die Verbindung zur Datenbank ist unterbrochen. Bitte prüfen Sie Server und Netzwerk und wiederholen Sie den "
     "Vorgang.",
     kErr_ConnectionLost},
    {{isc_lock_conflict, isc_lock_timeout, isc_deadlock, isc_update_conflict},
     "Die Daten werden gerade an anderer Stelle bearbeitet. Bitte wiederholen Sie den Vorgang später.",
     kErr_LockConflict},
    {{isc_no_dup, isc_unique_key_violation}, "Es gibt bereits einen Datensatz mit diesem Wert."},
    {{isc_foreign_key_references_present}, "Der Datensatz wird noch von anderen Datensätzen verwendet."},
    {{isc_foreign_key}, "Der Datensatz verweist auf einen Datensatz, den es nicht gibt."},
    {{isc_not_valid, isc_check_constraint}, "Ein Pflichtfeld ist leer, oder ein Wert ist nicht zulässig."},
    {{isc_string_truncation}, "Ein Text ist länger als sein Feld."},
    {{isc_numeric_out_of_range}, "Eine Zahl ist zu groß für ihr Feld."},
    {{isc_no_priv, isc_dyn_no_priv}, "Dem Datenbankbenutzer fehlt das Recht für diesen Vorgang."},
};

/// The system's answers when a file may grow no further, as on a full disk.
constexpr int kDiskFullErrors[] = {ENOSPC, EDQUOT, EFBIG};
constexpr char kDiskFull[] = "Auf dem Datenträger der Datenbank ist kein Platz mehr frei. Bitte schaffen Sie dort "
                             "Platz, etwa indem Sie nicht mehr benötigte Dateien löschen, und wiederholen Sie dann "
                             "den Vorgang.";

} // namespace

XDatabase::XDatabase(const QString& message, int code, QStringList arguments, QString fieldName)
    : EDatabaseError(message, std::move(fieldName)), fCode(code), fArguments(std::move(arguments)) {}

XScriptError::XScriptError(const XDatabase& error, int line)
    : XDatabase(QString("Fehler in Zeile %1 des Skripts: ").arg(line) + error.Message(), error.Code(),
                error.Arguments()),
      fLine(line) {}

/// A status vector, taken apart.
struct XEngine::CReport {
    explicit CReport(Firebird::IStatus* status) {
        for (auto* item = status->getErrors(); *item != isc_arg_end; item += *item == isc_arg_cstring ? 3 : 2) {
            if (*item == isc_arg_gds)
                Codes.push_back(int(item[1]));
            else if (*item == isc_arg_string)
                Arguments << QString::fromUtf8(reinterpret_cast<const char*>(item[1]));
            else if (*item == isc_arg_unix)
                SystemErrors.push_back(int(item[1]));
        }
        char text[4096];
        Master().getUtilInterface()->formatStatus(text, sizeof text, status);
        Message = EngineText = QString::fromUtf8(text);
        Code = Codes.empty() ? 0 : Codes.front();

        const auto meaning = std::ranges::find_if(kMeanings, [this](const CMeaning& candidate) {
            return std::ranges::find_first_of(Codes, candidate.Codes) != Codes.end();
        });
        if (std::ranges::find_first_of(SystemErrors, kDiskFullErrors) != SystemErrors.end()) {
            Message = QString::fromUtf8(kDiskFull) + "\n\n" + EngineText;
        } else if (meaning != std::end(kMeanings)) {
            Message = QString::fromUtf8(meaning->Text) + "\n\n" + EngineText;
            Code = meaning->Code ? meaning->Code : Code;
        } else if (Code == isc_except && Arguments.size() > 1) {
            Message = Arguments[1]; // One of the database's own exceptions: its name, then its text for the user.
        }
    }

    std::vector<int> Codes;
    std::vector<int> SystemErrors;
    QStringList Arguments;
    QString EngineText;
    QString Message;
    int Code;
};

XEngine::XEngine(Firebird::IStatus* status) : XEngine(CReport(status)) {}

XEngine::XEngine(const CReport& report)
    : XDatabase(report.Message, report.Code, report.Arguments), fCodes(report.Codes), fEngineText(report.EngineText) {}

bool XEngine::Has(int code) const {
    return std::ranges::find(fCodes, code) != fCodes.end();
}

CStatus::CStatus() : BaseStatusWrapper(Master().getStatus()) {}

void CStatus::Raise() {
    const XEngine error(status);
    fConnectionLost |= error.Code() == kErr_ConnectionLost;
    throw error;
}

Firebird::IMaster& Master() {
    static Firebird::IMaster* const master = [] {
        SetUpEmbeddedEngine();
        gIsEngineUsed = true;
        return Firebird::fb_get_master_interface();
    }();
    return *master;
}

void EndEngine() {
    if (!gIsEngineUsed)
        return;
    CStatus status;
    const GRef<Firebird::IProvider> provider(Master().getDispatcher());
    try {
        provider->shutdown(&status, 0, fb_shutrsn_app_stopped);
    } catch (const XEngine&) {
        // What the engine could not end ends with the process.
    }
}

} // namespace DB
