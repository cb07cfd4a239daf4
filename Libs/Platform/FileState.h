#pragma once

#include <QString>

#include <cstdint>
#include <optional>

/// What processes need that share a file and replace it as a whole.
namespace Platform {

/// Tells one content of a file from another without reading it.
struct CFileStamp {
    std::uint64_t Device = 0;
    std::uint64_t Node = 0;
    std::int64_t Size = 0;
    std::int64_t ChangedNs = 0;

    /// False while the file is so new that another change could fall into the same tick of the file system's clock.
    bool IsSettled() const;
    bool operator==(const CFileStamp&) const = default;
};

/// Nothing when there is no such file.
std::optional<CFileStamp> FileStamp(const QString& path);

/// Lets the writers of a file take turns. It locks the file's folder, since the file itself is replaced; the lock
/// ends with the process and leaves nothing behind. Where the file system has no locks it does nothing.
class CWriteLock {
public:
    explicit CWriteLock(const QString& path);
    CWriteLock(const CWriteLock&) = delete;
    ~CWriteLock();

private:
    int fFolder;
};

} // namespace Platform
