#pragma once

#include <QTemporaryDir>

#include <memory>

namespace Platform {

/// A file that another component writes by name, and that takes its target's place only once it is whole. Until then
/// it lies in a private folder beside the target; without `Commit` it goes with this object. What a killed process
/// left there goes with the next replacement in the folder. Failures raise `EFileError`.
class CReplacement {
public:
    explicit CReplacement(const QString& target);
    ~CReplacement();

    /// Where to write; the file does not exist yet.
    QString Path() const;

    /// Keeps everybody who locks the target, as the database engine does, away from it until this object ends.
    /// False when somebody already has it open.
    bool LockTarget();

    /// Flushes the file to the disk and renames it. It gets an existing target's owner and mode, else mode 0600.
    void Commit();

private:
    QString fTarget;
    std::unique_ptr<QTemporaryDir> fFolder;
    /// Held while the folder is in use, which tells it from one that a killed process left behind.
    int fLockedFolder = -1;
    int fLockedTarget = -1;
};

} // namespace Platform
