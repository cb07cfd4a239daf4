#include "BTL/Stream.h"

#include "Platform/Exception.h"
#include "Platform/Format.h"

#include <sys/file.h>

namespace BTL {

// Unbuffered, so that a failed write is noticed at once and a log is complete after a crash.
CFileStream::CFileStream(const QString& fileName, OpenMode mode) : QFile(fileName) {
    Check(QFile::open(mode.testFlag(WriteOnly) ? mode | Unbuffered : mode));
}

namespace {

QIODevice::OpenMode OpenModeOf(const QString& fileName, int openKind) {
    switch (openKind) {
    case kOK_Create:
        return QIODevice::WriteOnly | QIODevice::Truncate;
    case kOK_Append:
        return QFile::exists(fileName) ? QIODevice::ReadWrite : QIODevice::WriteOnly | QIODevice::Truncate;
    case kOK_Read:
        return QIODevice::ReadOnly;
    case kOK_Write:
        // A file opened only for writing would be emptied; this keeps what is not overwritten.
        return QIODevice::ReadWrite | QIODevice::ExistingOnly;
    case kOK_ReadWrite:
        return QIODevice::ReadWrite | QIODevice::ExistingOnly;
    }
    throw EFileError(QString("Unbekannte Art, die Datei '%1' zu öffnen: %2").arg(fileName).arg(openKind));
}

} // namespace

CFileStream::CFileStream(const QString& fileName, int openKind, int shareKind)
    : CFileStream(fileName, OpenModeOf(fileName, openKind)) {
    // The locks are advisory: they keep out the streams of this system and of every program that asks for one.
    if (shareKind == kSK_DenyWrite || shareKind == kSK_Exclusive) {
        if (flock(handle(), (shareKind == kSK_Exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB) != 0)
            throw EFileError(QString("Die Datei '%1' wird von einem anderen Programm benutzt. Schließen Sie es und "
                                     "versuchen Sie es erneut.")
                                 .arg(fileName));
    }
    if (openKind == kOK_Append)
        Check(seek(size()));
}

CFileStream::CFileStream(const QString& fileName, Platform::ELogMode mode) : QFile(fileName) {
    fSkipped = !Platform::OpenLog(*this, mode);
}

void CFileStream::WriteChar(char byte) {
    if (!fSkipped)
        Check(putChar(byte));
}

void CFileStream::WriteText(const QString& text) {
    if (fSkipped)
        return;
    const QByteArray bytes = text.toUtf8();
    Check(write(bytes) == bytes.size());
}

void CFileStream::Check(bool succeeded) const {
    if (!succeeded)
        throw EFileError(QString("Fehler beim Zugriff auf die Datei '%1': %2").arg(fileName(), errorString()));
}

AStream::AStream(QIODevice& device, int mode) : fDevice(device) {
    if (mode == 2)
        device.seek(0);
    fStartPosition = device.pos();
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

COutStream::COutStream(const QString& fileName, int openKind, int shareKind)
    : COutStream(std::make_unique<CFileStream>(fileName, openKind, shareKind)) {}

COutStream::COutStream(const QString& fileName, Platform::ELogMode mode)
    : COutStream(std::make_unique<CFileStream>(fileName, mode)) {}

COutStream::COutStream(std::unique_ptr<CFileStream> file) : AStream(*file), fFile(std::move(file)) {}

} // namespace BTL
