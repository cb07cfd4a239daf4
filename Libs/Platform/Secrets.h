#pragma once

#include <QString>

#include <optional>

/// Secrets that must be read back are enciphered with a random key, which lies in a file of mode 0600.
/// Passwords that need only be checked are hashed.
namespace Platform {

/// The user's own key file, below the XDG configuration folder.
QString DefaultKeyFile();

/// One line of Base64, different at each call. Creates the key file when it is missing; raises `EFileError` when that
/// fails or the file is damaged.
QString EncryptSecret(const QString& secret, const QString& keyFile = DefaultKeyFile());
/// Nothing when the text was changed, was made with another key, or the key file is missing.
std::optional<QString> DecryptSecret(const QString& enciphered, const QString& keyFile = DefaultKeyFile());

/// A salted Argon2id hash of fewer than 128 ASCII characters.
QString HashPassword(const QString& password);
bool VerifyPassword(const QString& password, const QString& hash);
/// What a column of password hashes is to hold: the hash, unless the text is one already; empty stays empty, for none.
QString HashedPassword(const QString& password);

} // namespace Platform
