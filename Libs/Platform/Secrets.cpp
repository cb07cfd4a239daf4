#include "Platform/Secrets.h"

#include "Platform/Exception.h"
#include "Platform/Files.h"

#include <QFileInfo>
#include <QTemporaryFile>

#include <sodium.h>
#include <unistd.h>

namespace {

constexpr qsizetype kNonceSize = crypto_secretbox_NONCEBYTES;
constexpr qsizetype kOverhead = kNonceSize + crypto_secretbox_MACBYTES;

void InitSodium() {
    if (sodium_init() < 0)
        throw Exception("Die Verschlüsselung kann nicht gestartet werden.");
}

unsigned char* Bytes(QByteArray& array) {
    return reinterpret_cast<unsigned char*>(array.data());
}

QByteArray RandomBytes(qsizetype count) {
    QByteArray bytes(count, '\0');
    randombytes_buf(bytes.data(), count);
    return bytes;
}

void CreateKey(const QString& keyFile) {
    const QString folder = QFileInfo(keyFile).absolutePath();
    if (!QFileInfo::exists(folder))
        Platform::MakePrivateFolder(folder);

    // The file gets its name when it is complete, and never replaces the key of a process that was quicker.
    QTemporaryFile file(keyFile);
    const QByteArray key = RandomBytes(crypto_secretbox_KEYBYTES);
    const bool isWritten = file.open() && file.write(key) == key.size() && file.flush() && fsync(file.handle()) == 0;
    if (isWritten && file.rename(keyFile))
        file.setAutoRemove(false);
    else if (!QFileInfo::exists(keyFile))
        throw EFileError(
            QString("Die Schlüsseldatei „%1“ kann nicht angelegt werden: %2").arg(keyFile, file.errorString()));
}

QByteArray ReadKey(const QString& keyFile) {
    const QByteArray key = Platform::ReadFile(keyFile);
    if (key.size() != crypto_secretbox_KEYBYTES)
        throw EFileError(QString("Die Schlüsseldatei „%1“ ist beschädigt.").arg(keyFile));
    return key;
}

} // namespace

namespace Platform {

QString DefaultKeyFile() {
    return UserFolder(EUserFolder::Config) + "/praximo/secret.key";
}

QString EncryptSecret(const QString& secret, const QString& keyFile) {
    InitSodium();
    if (!QFileInfo::exists(keyFile))
        CreateKey(keyFile);
    QByteArray key = ReadKey(keyFile);
    QByteArray plain = secret.toUtf8();
    QByteArray box = RandomBytes(kNonceSize);
    box.resize(kOverhead + plain.size());
    crypto_secretbox_easy(Bytes(box) + kNonceSize, Bytes(plain), plain.size(), Bytes(box), Bytes(key));
    return QString::fromLatin1(box.toBase64());
}

std::optional<QString> DecryptSecret(const QString& enciphered, const QString& keyFile) {
    InitSodium();
    QByteArray box = QByteArray::fromBase64(enciphered.toLatin1());
    if (box.size() < kOverhead || !QFileInfo::exists(keyFile))
        return std::nullopt;
    QByteArray key = ReadKey(keyFile);
    QByteArray plain(box.size() - kOverhead, '\0');
    if (crypto_secretbox_open_easy(Bytes(plain), Bytes(box) + kNonceSize, box.size() - kNonceSize, Bytes(box),
                                   Bytes(key)) != 0)
        return std::nullopt;
    return QString::fromUtf8(plain);
}

QString HashPassword(const QString& password) {
    InitSodium();
    const QByteArray plain = password.toUtf8();
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str_alg(hash, plain.constData(), plain.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                              crypto_pwhash_MEMLIMIT_INTERACTIVE, crypto_pwhash_ALG_ARGON2ID13) != 0)
        throw Exception("Der Arbeitsspeicher reicht nicht aus, um das Passwort zu speichern.");
    return QString::fromLatin1(hash);
}

bool VerifyPassword(const QString& password, const QString& hash) {
    InitSodium();
    const QByteArray plain = password.toUtf8();
    return crypto_pwhash_str_verify(hash.toLatin1().constData(), plain.constData(), plain.size()) == 0;
}

QString HashedPassword(const QString& password) {
    return password.isEmpty() || password.startsWith("$argon2id$v=") ? password : HashPassword(password);
}

} // namespace Platform
