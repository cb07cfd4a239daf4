#include "BTL/Stream.h"

#include "Platform/Exception.h"
#include "Platform/Format.h"

namespace BTL {

// Unbuffered, so that a failed write is noticed at once and a log is complete after a crash.
CFileStream::CFileStream(const QString& fileName, OpenMode mode) : QFile(fileName) {
    Check(QFile::open(mode.testFlag(WriteOnly) ? mode | Unbuffered : mode));
}

void CFileStream::WriteChar(char byte) {
    Check(putChar(byte));
}

void CFileStream::WriteText(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    Check(write(bytes) == bytes.size());
}

void CFileStream::Check(bool succeeded) const {
    if (!succeeded)
        throw EFileError(QString("Fehler beim Zugriff auf die Datei '%1': %2").arg(fileName(), errorString()));
}

void AStream::Write(QByteArrayView bytes) {
    try {
        if (!bytes.isEmpty() && fDevice.write(bytes.data(), bytes.size()) < bytes.size())
            fState |= kShortWrite;
    } catch (...) {
        fState |= kWriteRaised;
        throw;
    }
}

AStream& AStream::operator<<(int value) {
    return *this << QByteArray::number(value);
}

AStream& AStream::operator<<(std::int64_t value) {
    return *this << QByteArray::number(value);
}

AStream& AStream::operator<<(double value) {
    return *this << Platform::FloatToStr(value).replace(Platform::DecimalSeparator(), '.');
}

AStream& AStream::operator<<(const char* text) {
    Write(text);
    return *this;
}

AStream& AStream::operator<<(const QByteArray& text) {
    Write(text);
    return *this;
}

AStream& AStream::operator<<(const QString& text) {
    return *this << text.toUtf8();
}

COutStream::COutStream(const QString& fileName, QIODevice::OpenMode mode)
    : COutStream(std::make_unique<CFileStream>(fileName, mode)) {}

COutStream::COutStream(std::unique_ptr<CFileStream> file) : AStream(*file), fFile(std::move(file)) {}

} // namespace BTL
