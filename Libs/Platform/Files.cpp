#include "Platform/Files.h"

#include "Platform/Exception.h"

#include <QDir>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QSysInfo>

#include <QSet>

#include <cerrno>
#include <cstdio>
#include <mutex>
#include <utility>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

/// The characters 0x80 to 0x9F, in which Windows-1252 differs from Latin-1.
constexpr QStringView kWindows1252 = u"€\x81‚ƒ„…†‡ˆ‰Š‹Œ\x8DŽ\x8F\x90‘’“”•–—˜™š›œ\x9DžŸ";

[[noreturn]] void RefuseFolder(const QString& path, const QString& reason) {
    throw EFileError(QString("Der Ordner „%1“ kann nicht angelegt werden: %2").arg(path, reason));
}

} // namespace

namespace Platform {

void OpenToRead(QFile& file) {
    // Without blocking, as a pipe would wait here for somebody to write; the file is read as usual afterwards.
    const int handle = ::open(QFile::encodeName(file.fileName()), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (handle < 0)
        throw EFileError(
            QString("Die Datei „%1“ kann nicht gelesen werden: %2").arg(file.fileName(), qt_error_string(errno)));
    struct stat status {};
    if (::fstat(handle, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(handle);
        throw EFileError(
            QString("„%1“ ist keine gewöhnliche Datei und kann nicht gelesen werden.").arg(file.fileName()));
    }
    ::fcntl(handle, F_SETFL, ::fcntl(handle, F_GETFL) & ~O_NONBLOCK);
    if (!file.open(handle, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(handle);
        throw EFileError(
            QString("Die Datei „%1“ kann nicht gelesen werden: %2").arg(file.fileName(), file.errorString()));
    }
}

QByteArray ReadFile(const QString& path) {
    QFile file(path);
    OpenToRead(file);
    const QByteArray content = file.readAll();
    if (file.error() == QFile::NoError)
        return content;
    throw EFileError(QString("Die Datei „%1“ kann nicht gelesen werden: %2").arg(path, file.errorString()));
}

QString DecodeText(const QByteArray& bytes) {
    QStringDecoder decoder(QStringDecoder::encodingForData(bytes).value_or(QStringDecoder::Utf8),
                           QStringDecoder::Flag::Stateless);
    const QString text = decoder(bytes);
    return decoder.hasError() ? FromWindows1252(bytes) : text;
}

QString ReadTextFile(const QString& path) {
    return DecodeText(ReadFile(path));
}

QString FromWindows1252(const QByteArray& bytes) {
    QString text = QString::fromLatin1(bytes.constData(), bytes.size());
    for (QChar& character : text)
        if (character.unicode() >= 0x80 && character.unicode() < 0xA0)
            character = kWindows1252[character.unicode() - 0x80];
    return text;
}

QByteArray ToWindows1252(const QString& text) {
    QByteArray bytes = text.toLatin1();
    for (qsizetype position = 0; position < text.size(); ++position)
        if (const qsizetype index = text[position].unicode() > 0xFF ? kWindows1252.indexOf(text[position]) : -1;
            index >= 0)
            bytes[position] = static_cast<char>(0x80 + index);
    return bytes;
}

void WriteFile(const QString& path, const QByteArray& content, EFileAccess access) {
    WriteFile(
        path,
        [&content](QIODevice& file) {
            if (file.write(content) != content.size())
                throw EFileError(file.errorString());
        },
        access);
}

void WriteFile(const QString& path, const std::function<void(QIODevice& file)>& write, EFileAccess access) {
    // Replacing would swap a device or a pipe for a plain file.
    if (const QFileInfo info(path); info.exists() && !info.isFile())
        throw EFileError(QString("„%1“ ist keine gewöhnliche Datei und kann nicht geschrieben werden.").arg(path));
    QSaveFile file(path);
    const auto fail = [&](const QString& reason) {
        return EFileError(QString("Die Datei „%1“ kann nicht geschrieben werden: %2").arg(path, reason));
    };
    if (!file.open(QIODevice::WriteOnly) ||
        (access == EFileAccess::OwnerOnly && !file.setPermissions(QFile::ReadOwner | QFile::WriteOwner)))
        throw fail(file.errorString());
    try {
        write(file);
    } catch (const EFileError& error) {
        throw fail(error.Message());
    }
    // Whatever else `write` raises leaves the file as it was: the new content is dropped with `file`.
    if (!file.flush() || !file.commit())
        throw fail(file.errorString());
}

bool OpenLog(QFile& file, ELogMode mode) {
    const QByteArray path = QFile::encodeName(file.fileName());
    // Without blocking, as a pipe would wait here for somebody to read.
    const int flags =
        O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | (mode == ELogMode::Append ? O_APPEND : 0);
    int handle = ::open(path, flags, S_IRUSR | S_IWUSR);
    QString reason = handle < 0 ? qt_error_string(errno) : QString();
    if (struct stat status{}; handle >= 0 && (::fstat(handle, &status) != 0 || !S_ISREG(status.st_mode))) {
        reason = "Sie ist keine gewöhnliche Datei.";
        ::close(std::exchange(handle, -1));
    }
    if (handle >= 0) {
        ::fcntl(handle, F_SETFL, ::fcntl(handle, F_GETFL) & ~O_NONBLOCK);
        if ((mode == ELogMode::Append || ::ftruncate(handle, 0) == 0) &&
            file.open(handle, QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered,
                      QFileDevice::AutoCloseHandle))
            return true;
        reason = qt_error_string(errno);
        ::close(handle);
    }
    static QSet<QString> reported;
    static std::mutex guard;
    const std::scoped_lock lock(guard);
    if (!reported.contains(file.fileName())) {
        reported.insert(file.fileName());
        std::fprintf(
            stderr, "%s\n",
            qUtf8Printable(QString("Das Protokoll „%1“ wird nicht geschrieben: %2").arg(file.fileName(), reason)));
    }
    return false;
}

void WriteTextFile(const QString& path, const QString& text, EFileAccess access) {
    WriteFile(path, text.toUtf8(), access);
}

void MakeFolder(const QString& path) {
    if (!QDir().mkpath(path))
        RefuseFolder(path, qt_error_string());
}

void MakePrivateFolder(const QString& path) {
    const QString folder = QDir::cleanPath(path);
    MakeFolder(QFileInfo(folder).absolutePath());
    const QByteArray name = QFile::encodeName(folder);
    struct stat status {};
    if ((mkdir(name, S_IRWXU) != 0 && errno != EEXIST) || lstat(name, &status) != 0)
        RefuseFolder(path, qt_error_string());
    if (!S_ISDIR(status.st_mode) || status.st_uid != UserId())
        RefuseFolder(path, "Unter diesem Namen besteht bereits etwas, das kein eigener Ordner ist.");
    if ((status.st_mode & ACCESSPERMS) != S_IRWXU && chmod(name, S_IRWXU) != 0)
        RefuseFolder(path, qt_error_string());
}

QString UserFolder(EUserFolder folder) {
    constexpr QStandardPaths::StandardLocation kLocations[] = {
        QStandardPaths::HomeLocation,         QStandardPaths::DesktopLocation,
        QStandardPaths::DocumentsLocation,    QStandardPaths::GenericConfigLocation,
        QStandardPaths::GenericDataLocation,  QStandardPaths::GenericCacheLocation,
        QStandardPaths::ApplicationsLocation, QStandardPaths::TempLocation};
    return QStandardPaths::writableLocation(kLocations[static_cast<int>(folder)]);
}

QString RuntimeFolder() {
    const QString base = qEnvironmentVariable("XDG_RUNTIME_DIR");
    const QString folder = base.isEmpty() ? QString("/tmp/praximo-%1").arg(UserId()) : base + "/praximo";
    MakePrivateFolder(folder);
    return folder;
}

unsigned UserId() {
    return geteuid();
}

QString UserName() {
    passwd entry{};
    passwd* found = nullptr;
    char buffer[4096];
    getpwuid_r(UserId(), &entry, buffer, sizeof buffer, &found);
    return found ? QString::fromUtf8(found->pw_name) : QString::number(UserId());
}

QString ComputerName() {
    return QSysInfo::machineHostName();
}

} // namespace Platform
