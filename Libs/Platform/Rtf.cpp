#include "Platform/Rtf.h"

#include "Platform/SymbolFont.h"

#include <QSet>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <map>
#include <optional>
#include <vector>

namespace Platform {
namespace {

constexpr int kWesternCodePage = 1252;
constexpr int kSymbolCharset = 2;
constexpr int kMaxHalfPoints = 1000;
constexpr std::size_t kMaxDepth = 256;

/// The character format as the control words give it; font and colour are numbers in the file's tables.
struct CStyle {
    int Font = -1;
    int Color = -1;
    int HalfPoints = 0;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool StrikeOut = false;
    bool Hidden = false;
    QTextCharFormat::VerticalAlignment Script = QTextCharFormat::AlignNormal;

    bool operator==(const CStyle&) const = default;
};

/// Text in one format.
struct CRun {
    CStyle Style;
    QString Text;
};

/// The runs up to a paragraph mark.
struct CParagraph {
    Qt::Alignment Alignment = Qt::AlignLeft;
    std::vector<CRun> Runs;
};

/// An entry of the font table.
struct CFont {
    QString Name;
    int Charset = 0;

    bool IsSymbol() const { return Name.compare(u"Symbol", Qt::CaseInsensitive) == 0; }
};

enum class EDestination { Text, Fonts, Colors, Skipped };

/// What a closing brace restores.
struct CGroup {
    CStyle Style;
    Qt::Alignment Alignment = Qt::AlignLeft;
    EDestination Destination = EDestination::Text;
    int FallbackLength = 1;
};

template <class Value>
using GWords = std::map<QStringView, Value>;

template <class Map>
const typename Map::mapped_type* Find(const Map& map, const typename Map::key_type& key) {
    const auto found = map.find(key);
    return found == map.end() ? nullptr : &found->second;
}

const GWords<char16_t> kCharacters = {
    {u"line", QChar::LineSeparator},
    {u"tab", u'\t'},
    {u"cell", u'\t'},
    {u"emdash", u'—'},
    {u"endash", u'–'},
    {u"emspace", u' '},
    {u"enspace", u' '},
    {u"bullet", u'•'},
    {u"lquote", u'‘'},
    {u"rquote", u'’'},
    {u"ldblquote", u'“'},
    {u"rdblquote", u'”'},
};

const GWords<bool CStyle::*> kSwitches = {
    {u"b", &CStyle::Bold},           {u"i", &CStyle::Italic},       {u"ul", &CStyle::Underline},
    {u"uld", &CStyle::Underline},    {u"uldb", &CStyle::Underline}, {u"ulw", &CStyle::Underline},
    {u"strike", &CStyle::StrikeOut}, {u"v", &CStyle::Hidden},
};

const GWords<Qt::Alignment> kAlignments = {
    {u"pard", Qt::AlignLeft},  {u"ql", Qt::AlignLeft},    {u"qr", Qt::AlignRight},
    {u"qc", Qt::AlignHCenter}, {u"qj", Qt::AlignJustify},
};

const GWords<QTextCharFormat::VerticalAlignment> kScripts = {
    {u"nosupersub", QTextCharFormat::AlignNormal},
    {u"super", QTextCharFormat::AlignSuperScript},
    {u"sub", QTextCharFormat::AlignSubScript},
};

const GWords<void (QColor::*)(int)> kColorParts = {
    {u"red", &QColor::setRed}, {u"green", &QColor::setGreen}, {u"blue", &QColor::setBlue}};

const QSet<QStringView> kParagraphEnds = {u"par", u"row", u"page", u"sect"};

/// Groups without text of their own that are not marked with \*.
const QSet<QStringView> kSkippedGroups = {u"stylesheet", u"info",    u"pict",     u"object",  u"header",
                                          u"headerl",    u"headerr", u"headerf",  u"footer",  u"footerl",
                                          u"footerr",    u"footerf", u"footnote", u"fldinst", u"listtable"};

const std::map<int, int> kCodePageOfCharset = {{128, 932},  {129, 949},  {134, 936},  {136, 950},  {161, 1253},
                                               {162, 1254}, {163, 1258}, {177, 1255}, {178, 1256}, {186, 1257},
                                               {204, 1251}, {222, 874},  {238, 1250}};

QString Decode(const QByteArray& bytes, int codePage) {
    const QByteArray name = codePage == 65001 ? "UTF-8" : "windows-" + QByteArray::number(codePage);
    QStringDecoder decoder(name.constData());
    if (decoder.isValid())
        return decoder(bytes);
    return codePage == kWesternCodePage ? QString::fromLatin1(bytes) : Decode(bytes, kWesternCodePage);
}

bool IsLetter(char16_t character) {
    return (character >= u'a' && character <= u'z') || (character >= u'A' && character <= u'Z');
}

bool IsDigit(char16_t character) {
    return character >= u'0' && character <= u'9';
}

/// False for control characters and for those by which a QTextDocument marks its own structure.
bool IsText(QChar character) {
    return (character >= u' ' || character == u'\t') && !character.isNonCharacter() &&
           character != QChar::ObjectReplacementCharacter;
}

/// Reads RTF into paragraphs, in one pass and without recursion.
class CReader {
public:
    explicit CReader(QStringView rtf) : fInput(rtf.trimmed().sliced(1)) {
        while (fPosition < fInput.size() && !fGroups.empty())
            ReadToken();
        FlushBytes();
        // A paragraph mark ends a paragraph and does not begin another.
        if (fParagraphs.size() > 1 && fParagraphs.back().Runs.empty())
            fParagraphs.pop_back();
    }

    const std::vector<CParagraph>& Paragraphs() const { return fParagraphs; }

    QTextCharFormat FormatOf(const CStyle& style) const {
        QTextCharFormat format;
        if (const CFont* font = Find(fFonts, style.Font); font && !font->Name.isEmpty() && !font->IsSymbol())
            format.setFontFamilies({font->Name});
        if (style.Color >= 0 && style.Color < fColors.size() && fColors[style.Color].isValid())
            format.setForeground(fColors[style.Color]);
        if (style.HalfPoints > 0)
            format.setFontPointSize(style.HalfPoints / 2.0);
        format.setFontWeight(style.Bold ? QFont::Bold : QFont::Normal);
        format.setFontItalic(style.Italic);
        format.setFontUnderline(style.Underline);
        format.setFontStrikeOut(style.StrikeOut);
        format.setVerticalAlignment(style.Script);
        return format;
    }

private:
    char16_t Peek(qsizetype ahead = 0) const {
        return fPosition + ahead < fInput.size() ? fInput[fPosition + ahead].unicode() : u'\0';
    }

    char16_t Take() {
        const char16_t character = Peek();
        ++fPosition;
        return character;
    }

    CGroup& Group() { return fGroups.back(); }

    void ReadToken() {
        const char16_t character = Take();
        if (character == u'\r' || character == u'\n')
            return;
        if (character == u'\\' && Peek() == u'\'')
            return ReadByte();
        // The second byte of a two-byte character may stand unescaped.
        if (!fBytes.isEmpty() && character < 0x80 && character != u'\\' && character != u'{' && character != u'}')
            return fBytes.push_back(char(character));

        FlushBytes();
        if (character == u'{')
            OpenGroup();
        else if (character == u'}')
            CloseGroup();
        else if (character != u'\\')
            AddCharacter(character);
        else if (IsLetter(Peek()))
            ReadWord();
        else
            ApplySymbol(Take());
    }

    void OpenGroup() {
        fFallbackLeft = 0;
        if (fGroups.size() < kMaxDepth)
            fGroups.push_back(Group());
        else
            ++fExcessDepth;
    }

    void CloseGroup() {
        fFallbackLeft = 0;
        if (fExcessDepth > 0)
            --fExcessDepth;
        else
            fGroups.pop_back();
    }

    /// True for the characters after \u that stand in for it in readers without Unicode.
    bool SkipFallback() {
        if (fFallbackLeft == 0)
            return false;
        --fFallbackLeft;
        return true;
    }

    void ReadByte() {
        ++fPosition;
        bool isHex = false;
        const uint value = fInput.mid(fPosition, 2).toUInt(&isHex, 16);
        if (!isHex)
            return;
        fPosition += 2;
        if (!SkipFallback() && Group().Destination != EDestination::Skipped)
            fBytes += char(value);
    }

    const CFont* CurrentFont() { return Find(fFonts, Group().Style.Font < 0 ? fDefaultFont : Group().Style.Font); }

    void FlushBytes() {
        if (fBytes.isEmpty())
            return;
        const QByteArray bytes = std::exchange(fBytes, {});
        const int charset = CurrentFont() ? CurrentFont()->Charset : 0;
        const int* codePage = Find(kCodePageOfCharset, charset);
        const QString text =
            charset == kSymbolCharset ? QString::fromLatin1(bytes) : Decode(bytes, codePage ? *codePage : fCodePage);
        for (const QChar character : text)
            AddCharacter(character.unicode());
    }

    std::optional<int> ReadNumber() {
        const bool negative = Peek() == u'-' && IsDigit(Peek(1));
        fPosition += negative;
        if (!IsDigit(Peek()))
            return std::nullopt;
        qint64 value = 0;
        while (IsDigit(Peek()))
            value = std::min<qint64>(value * 10 + (Take() - u'0'), INT_MAX);
        return int(negative ? -value : value);
    }

    void ReadWord() {
        const qsizetype start = fPosition;
        while (IsLetter(Peek()))
            ++fPosition;
        const QStringView word = fInput.sliced(start, fPosition - start);
        const std::optional<int> number = ReadNumber();
        fPosition += Peek() == u' ';

        if (word == u"bin")
            fPosition += std::max(number.value_or(0), 0);
        else if (Group().Destination == EDestination::Skipped || SkipFallback())
            return;
        else if (!ApplyTableWord(word, number.value_or(0)) && !ApplyFormatWord(word, number))
            ApplyTextWord(word, number.value_or(0));
    }

    bool ApplyTableWord(QStringView word, int number) {
        if (kSkippedGroups.contains(word)) {
            Group().Destination = EDestination::Skipped;
        } else if (word == u"fonttbl") {
            Group().Destination = EDestination::Fonts;
        } else if (word == u"colortbl") {
            Group().Destination = EDestination::Colors;
        } else if (word == u"ansicpg") {
            fCodePage = number;
        } else if (word == u"deff") {
            fDefaultFont = number;
        } else if (word == u"fcharset") {
            fFonts[Group().Style.Font].Charset = number;
        } else if (const auto* setPart = Find(kColorParts, word)) {
            if (!fColor.isValid())
                fColor = Qt::black;
            (fColor.**setPart)(std::clamp(number, 0, 255));
        } else {
            return false;
        }
        return true;
    }

    bool ApplyFormatWord(QStringView word, std::optional<int> number) {
        CStyle& style = Group().Style;
        if (const auto* member = Find(kSwitches, word))
            style.** member = number != 0;
        else if (const auto* alignment = Find(kAlignments, word))
            Group().Alignment = *alignment;
        else if (const auto* script = Find(kScripts, word))
            style.Script = *script;
        else if (word == u"ulnone")
            style.Underline = false;
        else if (word == u"plain")
            style = {};
        else if (word == u"f")
            style.Font = number.value_or(0);
        else if (word == u"cf")
            style.Color = number.value_or(0);
        else if (word == u"fs")
            style.HalfPoints = std::clamp(number.value_or(0), 0, kMaxHalfPoints);
        else
            return false;
        return true;
    }

    void ApplyTextWord(QStringView word, int number) {
        if (const auto* character = Find(kCharacters, word)) {
            AddCharacter(*character);
        } else if (kParagraphEnds.contains(word)) {
            EndParagraph();
        } else if (word == u"uc") {
            Group().FallbackLength = std::max(number, 0);
        } else if (word == u"u") {
            AddCharacter(char16_t(number));
            fFallbackLeft = Group().FallbackLength;
        }
    }

    void ApplySymbol(char16_t symbol) {
        if (symbol == u'*')
            Group().Destination = EDestination::Skipped;
        else if (symbol == u'\\' || symbol == u'{' || symbol == u'}')
            AddCharacter(symbol);
        else if (symbol == u'~')
            AddCharacter(QChar::Nbsp);
        else if (symbol == u'_')
            AddCharacter(u'\u2011');
        else if (symbol == u'\n' || symbol == u'\r')
            EndParagraph();
    }

    void AddCharacter(char16_t character) {
        if (SkipFallback() || !IsText(character))
            return;
        const EDestination destination = Group().Destination;
        if (destination == EDestination::Text)
            AddText(character);
        else if (destination == EDestination::Fonts && character != u';' && fFonts[Group().Style.Font].Name.size() < 64)
            fFonts[Group().Style.Font].Name += character;
        else if (destination == EDestination::Colors && character == u';')
            fColors += std::exchange(fColor, {});
    }

    void AddText(QChar character) {
        if (Group().Style.Hidden)
            return;
        CParagraph& paragraph = fParagraphs.back();
        paragraph.Alignment = Group().Alignment;
        if (paragraph.Runs.empty() || paragraph.Runs.back().Style != Group().Style)
            paragraph.Runs.push_back({Group().Style, {}});
        if (const CFont* font = CurrentFont(); font && font->IsSymbol())
            paragraph.Runs.back().Text += FromSymbolFont({&character, 1});
        else
            paragraph.Runs.back().Text += character;
    }

    void EndParagraph() {
        if (Group().Destination != EDestination::Text)
            return;
        fParagraphs.back().Alignment = Group().Alignment;
        fParagraphs.emplace_back();
    }

    QStringView fInput;
    qsizetype fPosition = 0;
    std::vector<CGroup> fGroups{1};
    qsizetype fExcessDepth = 0;
    int fFallbackLeft = 0;
    QByteArray fBytes;
    int fCodePage = kWesternCodePage;
    int fDefaultFont = 0;
    std::map<int, CFont> fFonts;
    QList<QColor> fColors;
    QColor fColor;
    std::vector<CParagraph> fParagraphs{1};
};

QString Escape(QStringView text) {
    QString result;
    for (const QChar character : text) {
        if (character == u'\\' || character == u'{' || character == u'}')
            result += QString(u'\\') + character;
        else if (character == u'\t')
            result += u"\\tab ";
        else if (character == QChar::LineSeparator)
            result += u"\\line ";
        else if (IsText(character) && character.unicode() < 0x7F)
            result += character;
        else if (IsText(character))
            result += QString("\\u%1?").arg(qint16(character.unicode()));
    }
    return result;
}

/// Writes a document's paragraphs and collects the tables that they refer to.
class CWriter {
public:
    explicit CWriter(const QTextDocument& document) : fFonts{document.defaultFont().family()} {
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
            WriteParagraph(block);
    }

    QString Rtf() const {
        QString rtf = R"({\rtf1\ansi\ansicpg1252\deff0\uc1{\fonttbl)";
        for (qsizetype i = 0; i < fFonts.size(); ++i)
            rtf += QString(R"({\f%1\fnil\fcharset0 )").arg(i) + Escape(fFonts[i]) + ";}";
        rtf += R"(}{\colortbl ;)";
        for (const QColor& color : fColors)
            rtf += QString(R"(\red%1\green%2\blue%3;)").arg(color.red()).arg(color.green()).arg(color.blue());
        return rtf + "}\r\n" + fBody + '}';
    }

private:
    template <class T>
    static qsizetype Intern(QList<T>& table, const T& entry) {
        if (!table.contains(entry))
            table += entry;
        return table.indexOf(entry);
    }

    void WriteParagraph(const QTextBlock& block) {
        const Qt::Alignment alignment = block.blockFormat().alignment();
        fBody += u"\\pard";
        if (alignment & Qt::AlignRight)
            fBody += u"\\qr";
        else if (alignment & Qt::AlignHCenter)
            fBody += u"\\qc";
        else if (alignment & Qt::AlignJustify)
            fBody += u"\\qj";
        for (auto part = block.begin(); !part.atEnd(); ++part) {
            const QString words = WordsOf(part.fragment().charFormat());
            fBody += '{' + words + (words.isEmpty() ? "" : " ") + Escape(part.fragment().text()) + '}';
        }
        fBody += u"\\par\r\n";
    }

    QString WordsOf(const QTextCharFormat& format) {
        QString words;
        if (const QStringList families = format.fontFamilies().toStringList(); !families.isEmpty())
            words += "\\f" + QString::number(Intern(fFonts, families.first()));
        if (format.fontPointSize() > 0)
            words += "\\fs" + QString::number(qRound(format.fontPointSize() * 2));
        if (format.foreground().style() != Qt::NoBrush)
            words += "\\cf" + QString::number(Intern(fColors, format.foreground().color()) + 1);

        const std::pair<bool, const char*> switches[] = {
            {format.fontWeight() >= QFont::DemiBold, "\\b"},
            {format.fontItalic(), "\\i"},
            {format.fontUnderline(), "\\ul"},
            {format.fontStrikeOut(), "\\strike"},
            {format.verticalAlignment() == QTextCharFormat::AlignSuperScript, "\\super"},
            {format.verticalAlignment() == QTextCharFormat::AlignSubScript, "\\sub"},
        };
        for (const auto& [isOn, word] : switches)
            if (isOn)
                words += word;
        return words;
    }

    QStringList fFonts;
    QList<QColor> fColors;
    QString fBody;
};

} // namespace

bool IsRtf(QStringView text) {
    return text.trimmed().startsWith(u"{\\rtf");
}

void ReadRtf(const QString& text, QTextDocument& document) {
    if (!IsRtf(text))
        return document.setPlainText(text);

    const CReader reader(text);
    const bool canUndo = document.isUndoRedoEnabled();
    document.setUndoRedoEnabled(false);
    document.clear();

    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    for (const CParagraph& paragraph : reader.Paragraphs()) {
        if (&paragraph != &reader.Paragraphs().front())
            cursor.insertBlock();
        QTextBlockFormat format;
        format.setAlignment(paragraph.Alignment);
        cursor.setBlockFormat(format);
        for (const CRun& run : paragraph.Runs)
            cursor.insertText(run.Text, reader.FormatOf(run.Style));
    }
    cursor.endEditBlock();
    document.setUndoRedoEnabled(canUndo);
}

QString WriteRtf(const QTextDocument& document) {
    return CWriter(document).Rtf();
}

QString RtfToPlainText(const QString& text) {
    if (!IsRtf(text))
        return text;

    const CReader reader(text);
    QString result;
    for (const CParagraph& paragraph : reader.Paragraphs()) {
        for (const CRun& run : paragraph.Runs)
            result += run.Text;
        result += u'\n';
    }
    result.chop(1);
    return result.replace(QChar::LineSeparator, u'\n');
}

} // namespace Platform
