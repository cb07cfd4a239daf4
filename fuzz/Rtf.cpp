// Rich text of memos and read-me files, read into a document and written again.

#include "Platform/Rtf.h"
#include "fuzz/Fuzz.h"

#include <QTextDocument>

namespace {

/// What RTF holds of a text: no control characters but tabs and line ends, no non-characters and no objects.
QString Writable(QString text) {
    return text.removeIf([](QChar c) {
        return (c < u' ' && c != u'\t' && c != u'\n') || c.isNonCharacter() || c == QChar::ObjectReplacementCharacter;
    });
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::StartGuiApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString text = QString::fromLatin1(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    Platform::IsRtf(text);
    Platform::RtfToPlainText(text);

    QTextDocument document;
    Platform::ReadRtf(text, document);
    const QString written = Platform::WriteRtf(document);
    QTextDocument again;
    Platform::ReadRtf(written, again);
    Fuzz::Check(again.toPlainText() == Writable(document.toPlainText()), "written RTF reads back as the same text");
    return 0;
}
