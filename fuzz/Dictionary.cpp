// The dictionary's import files: lines of values divided by semicolons or tabs, in any of the text encodings.

#include "BTL/DelimitedText.h"
#include "Platform/Exception.h"
#include "Platform/Files.h"
#include "fuzz/Fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString text = Platform::DecodeText(Fuzz::Bytes(data, size));
    for (const QChar separator : {u';', u'\t'}) {
        QList<QStringList> lines;
        try {
            lines = BTL::SplitDelimited(text, separator);
        } catch (const EConvertError&) {
            continue;
        }
        // What the export writes, the import reads back.
        for (const QStringList& values : std::as_const(lines)) {
            if (values.isEmpty())
                continue;
            const QList<QStringList> again = BTL::SplitDelimited(BTL::JoinDelimited(values, separator), separator);
            Fuzz::Check(again.size() == 1 && again.first() == values, "a joined line splits into its values");
        }
    }
    return 0;
}
