#pragma once

#include "Platform/Files.h"

#include <QFile>

#include <cstdint>
#include <memory>

namespace BTL {

/// How a stream opens a file by name.
enum EOpenKind : int {
    kOK_Create = 0,    ///< an existing file is emptied
    kOK_Append = 1,    ///< read-write at the end of an existing file, else created
    kOK_Read = 2,      ///< read only
    kOK_Write = 3,     ///< write only, into an existing file from its beginning
    kOK_ReadWrite = 4, ///< read and write an existing file
};

/// What others may do with a file while a stream holds it open. Any other value locks nothing.
enum EShareKind : int { kSK_DenyNone = 0, kSK_DenyWrite = 1, kSK_Exclusive = 2 };

/// A file that is open for as long as the object lives. Failures raise `EFileError`.
class CFileStream : public QFile {
public:
    CFileStream(const QString& fileName, OpenMode mode);
    /// An `EOpenKind` and an `EShareKind`; a file that another holds against the share kind raises `EFileError`.
    CFileStream(const QString& fileName, int openKind, int shareKind);
    /// A log (`Platform::OpenLog`). One that cannot be opened is skipped: what is written to it goes nowhere.
    CFileStream(const QString& fileName, Platform::ELogMode mode);

    void WriteChar(char byte);
    void WriteText(const QString& text);
    /// True for a log that could not be opened.
    bool IsSkipped() const { return fSkipped; }

private:
    void Check(bool succeeded) const;

    bool fSkipped = false;
};

/// Writes values as UTF-8 text, numbers with a decimal point, and remembers what went wrong.
class AStream {
public:
    enum EState { kShortWrite = 1 << 2, kWriteRaised = 1 << 3 };

    explicit AStream(QIODevice& device) : fDevice(device), fStartPosition(device.pos()) {}
    /// Mode 2 writes from the beginning of the device, any other from where it stands.
    AStream(QIODevice& device, int mode);
    virtual ~AStream() = default;

    void Write(QByteArrayView bytes);
    AStream& operator<<(int value);
    AStream& operator<<(std::int64_t value);
    AStream& operator<<(double value);
    AStream& operator<<(const char* text);
    AStream& operator<<(const QByteArray& text);
    AStream& operator<<(const QString& text);

    /// The `EState`s that have occurred; never cleared.
    unsigned State() const { return fState; }
    bool IsGood() const { return fState == 0; }
    QIODevice& Device() const { return fDevice; }
    /// Where the device stood when the stream was made.
    std::int64_t StartPosition() const { return fStartPosition; }

private:
    QIODevice& fDevice;
    std::int64_t fStartPosition = 0;
    unsigned fState = 0;
};

/// A text stream into a device of the caller's or into a file of its own.
class COutStream : public AStream {
public:
    using AStream::AStream;
    explicit COutStream(const QString& fileName, QIODevice::OpenMode mode = QIODevice::WriteOnly);
    /// An `EOpenKind` and an `EShareKind`.
    COutStream(const QString& fileName, int openKind, int shareKind);
    /// A log (`Platform::OpenLog`); one that cannot be opened takes nothing.
    COutStream(const QString& fileName, Platform::ELogMode mode);

private:
    explicit COutStream(std::unique_ptr<CFileStream> file);

    std::unique_ptr<CFileStream> fFile;
};

} // namespace BTL
