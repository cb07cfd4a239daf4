// Language files: the texts of the section [IDS], which are printf formats for the texts that they show.

#include "BTL/IniFile.h"
#include "Platform/Files.h"
#include "Platform/Format.h"
#include "fuzz/Fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const BTL::CIniFile file(Platform::DecodeText(Fuzz::Bytes(data, size)));
    for (const QString& key : file.Keys("IDS")) {
        const QString format = file.Value("IDS", key).value_or(QString());
        Platform::Sprintf(format);
        Platform::Sprintf(format, 42);
        Platform::Sprintf(format, "Prüfer", 3.25);
        Platform::Sprintf(format, -1, "Gerät", "%s", 1e300, std::int64_t(-9223372036854775807 - 1));
    }
    return 0;
}
