#pragma once

#include <QString>

namespace Platform {

/// Tells other processes, for as long as it lives, by way of which folder this one coordinates its use of a file.
class CFileClaim {
public:
    CFileClaim(const QString& file, const QString& folder);
    CFileClaim(const CFileClaim&) = delete;
    ~CFileClaim();

    /// Whether the file is also claimed by way of another folder.
    bool IsContested() const;

private:
    int fFile;
    long fByte;
};

} // namespace Platform
