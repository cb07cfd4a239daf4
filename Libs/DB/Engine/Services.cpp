#include "DB/Engine/Status.h"

#include <QFileInfo>
#include <QtEndian>

namespace DB {
namespace {

/// Parameter blocks of the service manager; an entry is its tag, its length in two bytes and its bytes.
class CServiceBlock {
public:
    explicit CServiceBlock(char first) : fBytes(1, first) {}

    CServiceBlock& Tag(char tag) {
        fBytes.append(tag);
        return *this;
    }
    /// Attach blocks count lengths in one byte, start blocks in two.
    CServiceBlock& Text(char tag, const QString& text, bool shortLength = false) {
        const auto bytes = text.toUtf8();
        if (shortLength && bytes.size() > 255)
            throw XDatabase(QString("Die Angabe %1 ist für den Datenbankdienst zu lang.").arg(text), 0);
        fBytes.append(tag);
        if (shortLength) {
            fBytes.append(char(bytes.size()));
        } else {
            const auto length = qToLittleEndian<quint16>(quint16(bytes.size()));
            fBytes.append(reinterpret_cast<const char*>(&length), sizeof length);
        }
        fBytes.append(bytes);
        return *this;
    }
    unsigned Size() const { return unsigned(fBytes.size()); }
    const unsigned char* Data() const { return reinterpret_cast<const unsigned char*>(fBytes.constData()); }

private:
    QByteArray fBytes;
};

} // namespace

void BackupDatabase(const CDbLoginData& login, const QString& file) {
    CServiceBlock attach(isc_spb_version);
    attach.Tag(isc_spb_current_version).Tag(isc_spb_utf8_filename).Tag(0);
    attach.Text(isc_spb_user_name, login.UserName.isEmpty() ? "SYSDBA" : login.UserName, true);
    if (!login.IsEmbedded())
        attach.Text(isc_spb_password, login.Password, true);
    attach.Text(isc_spb_config, login.IsEmbedded() ? "Providers=Engine12" : "Providers=Remote", true);
    const auto url = login.getDatabaseURL();
    const auto colon = url.lastIndexOf(':');
    // "C:" alone is no server, but a file of the embedded engine never has one.
    const QString manager = login.IsEmbedded() || colon < 0 ? "service_mgr" : url.left(colon) + ":service_mgr";
    const QString database = login.IsEmbedded() ? QFileInfo(login.Database).absoluteFilePath() : login.Database;

    CStatus status;
    const GRef<Firebird::IProvider> provider(Master().getDispatcher());
    const GRef<Firebird::IService> service(
        provider->attachServiceManager(&status, manager.toUtf8().constData(), attach.Size(), attach.Data()));
    CServiceBlock start(isc_action_svc_backup);
    start.Text(isc_spb_dbname, database).Text(isc_spb_bkp_file, file);
    service->start(&status, start.Size(), start.Data());

    // The service reports its failure, such as a full disk, to the query that waits for its end.
    const unsigned char item = isc_info_svc_to_eof;
    std::vector<unsigned char> reply(32768);
    for (;;) {
        service->query(&status, 0, nullptr, 1, &item, unsigned(reply.size()), reply.data());
        if (reply[0] != item)
            throw XDatabase("Der Datenbankdienst antwortet unverständlich.", 0);
        const int length = qFromLittleEndian<quint16>(&reply[1]);
        if (length == 0)
            break;
    }
}

} // namespace DB
