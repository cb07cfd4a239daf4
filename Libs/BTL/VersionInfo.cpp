#include "BTL/VersionInfo.h"

#include "BTL/IniFile.h"
#include "BTL/Strings.h"

#include <QFile>

#include <cstring>

#include <elf.h>

namespace BTL {
namespace {

constexpr char kSection[] = "PRAXIMO version record";

/// Where a library or program of this platform keeps its constant data, which holds the record: a small part of the
/// file, so that the search does not read the whole of it. Null where the file is no such library, or a damaged one.
std::optional<QByteArrayView> ReadOnlyData(QByteArrayView file) {
    Elf64_Ehdr header;
    if (file.size() < qsizetype(sizeof header))
        return std::nullopt;
    std::memcpy(&header, file.data(), sizeof header);
    if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 || header.e_ident[EI_CLASS] != ELFCLASS64 ||
        header.e_ident[EI_DATA] != ELFDATA2LSB || header.e_shentsize != sizeof(Elf64_Shdr))
        return std::nullopt;
    const auto within = [&](std::uint64_t offset, std::uint64_t size) {
        return offset <= std::uint64_t(file.size()) && size <= std::uint64_t(file.size()) - offset;
    };
    if (!within(header.e_shoff, std::uint64_t(header.e_shnum) * sizeof(Elf64_Shdr)) ||
        header.e_shstrndx >= header.e_shnum)
        return std::nullopt;
    const auto sectionAt = [&](int index) {
        Elf64_Shdr section;
        std::memcpy(&section, file.data() + header.e_shoff + index * sizeof section, sizeof section);
        return section;
    };
    const Elf64_Shdr namesSection = sectionAt(header.e_shstrndx);
    if (!within(namesSection.sh_offset, namesSection.sh_size))
        return std::nullopt;
    const QByteArrayView names = file.sliced(namesSection.sh_offset, namesSection.sh_size);
    for (int index = 0; index < header.e_shnum; ++index) {
        const Elf64_Shdr section = sectionAt(index);
        if (section.sh_type != SHT_PROGBITS || section.sh_name >= std::uint64_t(names.size()) ||
            !within(section.sh_offset, section.sh_size))
            continue;
        const QByteArrayView name = names.sliced(section.sh_name);
        if (const qsizetype end = name.indexOf('\0'); end >= 0 && name.first(end) == ".rodata")
            return file.sliced(section.sh_offset, section.sh_size);
    }
    return std::nullopt;
}

/// The record is an ini section that ends with a zero byte (cmake/VersionRecord.cpp.in). Nothing when the file has
/// none; empty when it is cut off.
std::optional<QString> FindRecord(const QString& fileName) {
    QFile file(fileName);
    const uchar* mapped = file.open(QIODevice::ReadOnly) ? file.map(0, file.size()) : nullptr;
    if (!mapped)
        return std::nullopt;
    const QByteArrayView bytes(mapped, file.size());
    // Put together here, so that this code is not taken for a record.
    const QByteArray heading = QString("[%1]\n").arg(kSection).toUtf8();
    qsizetype begin = -1;
    if (const auto data = ReadOnlyData(bytes); data && (begin = data->indexOf(heading)) >= 0)
        begin += data->data() - bytes.data();
    else
        begin = bytes.indexOf(heading);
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
