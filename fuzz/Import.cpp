// The values of the standard import file: every attribute of a row is read as a value of each column type, and
// what the export writes of a value must be read back as that value.

#include "Platform/Exception.h"
#include "RO/ObjectDef.h"
#include "RO/Transfer/Format.h"
#include "fuzz/Fuzz.h"

#include <QXmlStreamReader>

namespace {

const std::vector<RO::CFieldDef>& Fields() {
    static const std::vector<RO::CFieldDef> fields = [] {
        std::vector<RO::CFieldDef> all;
        for (const EFieldType type : {kFT_String, kFT_SmallInt, kFT_Integer, kFT_Largeint, kFT_Float, kFT_Currency,
                                      kFT_Date, kFT_Time, kFT_DateTime, kFT_Memo, kFT_Blob}) {
            RO::CFieldDef field;
            field.No = int(all.size());
            field.Name = QString("F_%1").arg(int(type));
            field.Type = type;
            field.Size = type == kFT_String ? 12 : 0;
            all.push_back(field);
        }
        return all;
    }();
    return fields;
}

void ReadValue(QStringView text) {
    for (const RO::CFieldDef& field : Fields()) {
        Variant value;
        try {
            value = RO::IE::FromText(field, text);
        } catch (const EConvertError&) {
            continue;
        }
        if (value.IsNull())
            continue;
        const QString written = RO::IE::ToText(field, value);
        const Variant again = RO::IE::FromText(field, written);
        Fuzz::Check(RO::IE::ToText(field, again) == written, "an exported value is imported as it was");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    QXmlStreamReader xml(Fuzz::Bytes(data, size));
    while (!xml.atEnd() && xml.readNext() != QXmlStreamReader::Invalid) {
        if (xml.tokenType() != QXmlStreamReader::StartElement)
            continue;
        for (const QXmlStreamAttribute& attribute : xml.attributes())
            ReadValue(attribute.value());
    }
    return 0;
}
