#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

class QFile;
class QIODevice;

/// Files and the user's folders. Failures raise `EFileError`. Folders are named without a trailing "/".
namespace Platform {

/// Opens a file to read, and refuses one that is no regular file (a pipe, a device, a folder), which could keep the
/// program waiting for ever, with `EFileError`.
void OpenToRead(QFile& file);
QByteArray ReadFile(const QString& path);
/// UTF-8, or UTF-16 behind its byte order mark; what is not valid UTF-8 is Windows-1252. Line ends stay as they are.
QString DecodeText(const QByteArray& bytes);
QString ReadTextFile(const QString& path);

QString FromWindows1252(const QByteArray& bytes);
/// Characters that the code page lacks become "?".
QByteArray ToWindows1252(const QString& text);

enum class EFileAccess {
    /// An existing file keeps its permissions.
    Default,
    /// Mode 0600.
    OwnerOnly,
};

/// Replaces or creates a file in one step: whatever happens meanwhile, it holds its old or its new content.
void WriteFile(const QString& path, const QByteArray& content, EFileAccess access = EFileAccess::Default);
/// As `WriteFile`, with the content that `write` writes, as long as it takes; whatever it raises leaves the file as it
/// was, and an `EFileError` is told as one of the file.
void WriteFile(const QString& path, const std::function<void(QIODevice& file)>& write,
               EFileAccess access = EFileAccess::Default);
/// As `WriteFile`, in UTF-8.
void WriteTextFile(const QString& path, const QString& text, EFileAccess access = EFileAccess::Default);

enum class ELogMode {
    /// Every run starts the log afresh.
    Empty,
    Append,
};

/// Opens a log to write. It is never opened through a link of its name nor when it is no regular file, and a new one
/// has mode 0600. False when that cannot be: the log is then to be skipped, and standard error says so once per file.
bool OpenLog(QFile& file, ELogMode mode);

/// Creates a folder and those above it.
void MakeFolder(const QString& path);
/// Creates a folder of mode 0700. One that exists must be the user's own and no link; it is closed to others.
void MakePrivateFolder(const QString& path);

enum class EUserFolder { Home, Desktop, Documents, Config, Data, Cache, Applications, Temp };
/// One of the user's XDG folders; it need not exist.
QString UserFolder(EUserFolder folder);
/// The private folder for locks and sockets, created on demand: "$XDG_RUNTIME_DIR/praximo", or without that
/// variable "/tmp/praximo-UID".
QString RuntimeFolder();

unsigned UserId();
QString UserName();
QString ComputerName();

} // namespace Platform
