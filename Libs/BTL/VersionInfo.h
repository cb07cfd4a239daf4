#pragma once

#include <QString>

namespace BTL {

/// The version record that the build compiles into every program and add-in.
struct CVersionInfo {
    QString OriginalFilename;
    QString InternalName;
    QString Autor;
    QString FileDescription;
    QString FileVersion;
    QString Dateidatum;
    QString Builder;
    QString ProductVersion;
    // These serve as captions, so each "&" is doubled.
    QString CompanyName;
    QString ProductName;
    QString Comments;
    QString LegalCopyright;
    QString LegalTrademarks;
    /// The file that was read.
    QString FileName;
};

/// Reads the record from a file without running it. A file that has none answers false and leaves `info` alone;
/// a damaged record answers false with substitute texts.
bool ReadVersionInfo(const QString& fileName, CVersionInfo& info);

} // namespace BTL
