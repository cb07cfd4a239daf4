#include "BTL/VersionInfo.h"

#include "BTL/IniFile.h"
#include "BTL/Strings.h"

#include <QFile>

namespace BTL {
namespace {

constexpr char kSection[] = "PRAXIMO version record";

/// The record is an ini section that ends with a zero byte (cmake/VersionRecord.cpp.in). Nothing when the file has
/// none; empty when it is cut off.
std::optional<QString> FindRecord(const QString& fileName) {
    QFile file(fileName);
    const uchar* mapped = file.open(QIODevice::ReadOnly) ? file.map(0, file.size()) : nullptr;
    if (!mapped)
        return std::nullopt;
    const QByteArrayView bytes(mapped, file.size());
    // Put together here, so that this code is not taken for a record.
    const qsizetype begin = bytes.indexOf(QString("[%1]\n").arg(kSection).toUtf8());
    if (begin < 0)
        return std::nullopt;
    const qsizetype end = bytes.indexOf('\0', begin);
    return end < 0 ? QString() : QString::fromUtf8(bytes.sliced(begin, end - begin));
}

} // namespace

bool ReadVersionInfo(const QString& fileName, CVersionInfo& info) {
    const std::optional<QString> text = FindRecord(fileName);
    if (!text)
        return false;
    info = {.FileName = fileName};
    if (text->isEmpty()) {
        info.Dateidatum = "01.01.1900";
        info.CompanyName = info.LegalCopyright = info.LegalTrademarks = "HOLVEN";
        info.Comments = "No Versioninfo available!";
        return false;
    }

    const CIniFile record(*text);
    const auto entry = [&](const char* key, const char* missing = "") {
        return record.Value(kSection, key).value_or(missing);
    };
    info.OriginalFilename = entry("OriginalFilename");
    info.InternalName = entry("InternalName");
    info.Autor = entry("Autor");
    info.FileDescription = entry("FileDescription");
    info.FileVersion = entry("FileVersion");
    info.Dateidatum = entry("Dateidatum");
    info.Builder = entry("Builder");
    info.ProductVersion = entry("ProductVersion");
    info.CompanyName = DoubleAmpersands(entry("CompanyName"));
    info.ProductName = DoubleAmpersands(entry("ProductName"));
    info.Comments = DoubleAmpersands(entry("Comments"));
    info.LegalCopyright = DoubleAmpersands(entry("LegalCopyright"));
    info.LegalTrademarks = DoubleAmpersands(entry("LegalTrademarks", "Not available!"));
    return true;
}

} // namespace BTL
