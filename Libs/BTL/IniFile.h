#pragma once

#include <QHash>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace BTL {

/// The content of an ini file, line by line, so that a change leaves order, comments and line ends as they are.
/// Sections and keys are compared without regard to case; of two equal keys the first counts.
class CIniFile {
public:
    explicit CIniFile(const QString& text = {});

    /// The file as it is now; empty when it cannot be read. It is parsed again only after it has changed.
    static std::shared_ptr<const CIniFile> Read(const QString& path);
    /// Reads, changes and replaces the file as one step among all processes. Raises `EFileError`.
    static void Update(const QString& path, const std::function<void(CIniFile&)>& change);

    /// The value without the blanks and the pair of quotes around it.
    std::optional<QString> Value(const QString& section, const QString& key) const;
    QStringList Sections() const;
    QStringList Keys(const QString& section) const;
    QString Text() const;

    /// Raises `EFileError` for a section or key that would be read back as something else.
    void SetValue(const QString& section, const QString& key, const QString& value);
    void DeleteKey(const QString& section, const QString& key);
    void EraseSection(const QString& section);

private:
    /// A section header, an entry, or anything else, which is only kept.
    struct CLine {
        QString Text;
        QString Section;
        QString Key;
        bool IsHeader = false;
    };

    void BuildIndex();
    qsizetype InsertPosition(const QString& section);

    QList<CLine> fLines;
    QHash<QString, qsizetype> fEntries;
    QString fLineEnd;
};

} // namespace BTL
