#pragma once

#include <QFile>

#include <cstdint>
#include <memory>

namespace BTL {

/// A file that is open for as long as the object lives. Failures raise `EFileError`.
class CFileStream : public QFile {
public:
    CFileStream(const QString& fileName, OpenMode mode);

    void WriteChar(char byte);
    void WriteText(const QString& text);

private:
    void Check(bool succeeded) const;
};

/// Writes values as UTF-8 text, numbers with a decimal point, and remembers what went wrong.
class AStream {
public:
    enum EState { kShortWrite = 1 << 2, kWriteRaised = 1 << 3 };

    explicit AStream(QIODevice& device) : fDevice(device) {}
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

private:
    QIODevice& fDevice;
    unsigned fState = 0;
};

/// A text stream into a device of the caller's or into a file of its own.
class COutStream : public AStream {
public:
    using AStream::AStream;
    explicit COutStream(const QString& fileName, QIODevice::OpenMode mode = QIODevice::WriteOnly);

private:
    explicit COutStream(std::unique_ptr<CFileStream> file);

    std::unique_ptr<CFileStream> fFile;
};

} // namespace BTL
