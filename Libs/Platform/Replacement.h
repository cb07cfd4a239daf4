#pragma once

#include <QTemporaryDir>

#include <memory>

namespace Platform {

/// A file that another component writes by name, and that takes its target's place only once it is whole. Until then
/// it lies in a private folder beside the target; without `Commit` it goes with this object. What a killed process
/// left there goes with the next replacement in the folder. Failures raise `EFileError`.
class CReplacement {
public:
    enum class EKind {
        /// A link stays a link: what is replaced is the file behind it, which keeps its owner and mode.
        FileBehindLink,
        /// A file of its own, of mode 0600, takes the name's place; a link of that name is replaced, never followed.
        OwnFile,
    };

    explicit CReplacement(const QString& target, EKind kind = EKind::FileBehindLink);
    ~CReplacement();

    /// Where to write; the file does not exist yet.
    QString Path() const;

    /// Keeps everybody who locks the target, as the database engine does, away from it until this object ends.
    /// False when somebody already has it open.
    bool LockTarget();

    /// Flushes the file to the disk and renames it. Behind a link, it gets an existing target's owner and mode; else
    /// mode 0600.
    void Commit();

private:
    QString fTarget;
    EKind fKind;
    std::unique_ptr<QTemporaryDir> fFolder;
    /// Held while the folder is in use, which tells it from one that a killed process left behind.
    int fLockedFolder = -1;
    int fLockedTarget = -1;
};

} // namespace Platform
