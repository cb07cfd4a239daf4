#include "Report/Layout/Markup.h"

#include "Platform/Exception.h"

#include <QRegularExpression>
#include <QSet>

namespace FR {

namespace {

/// A tag or a comment.
struct CTag {
    qsizetype Begin, End;
    QString Name;
    bool Closes;
};

std::optional<CTag> NextTag(QStringView html, qsizetype from) {
    const qsizetype begin = html.indexOf('<', from);
    if (begin < 0)
        return std::nullopt;
    const QStringView closer = html.mid(begin).startsWith(u"<!--") ? QStringView(u"-->") : QStringView(u">");
    const qsizetype end = html.indexOf(closer, begin);
    if (end < 0)
        return std::nullopt;
    const bool closes = html[begin + 1] == '/';
    const qsizetype nameBegin = begin + 1 + closes;
    qsizetype nameEnd = nameBegin;
    while (html[nameEnd].isLetterOrNumber())
        ++nameEnd;
    return CTag{begin, end + closer.size(), html.mid(nameBegin, nameEnd - nameBegin).toString().toLower(), closes};
}

CTag ClosingTag(QStringView html, const CTag& opening) {
    int depth = 1;
    for (auto tag = NextTag(html, opening.End); tag; tag = NextTag(html, tag->End)) {
        if (tag->Name == opening.Name && (depth += tag->Closes ? -1 : 1) == 0)
            return *tag;
    }
    throw Exception(QString("Zu <%1> fehlt </%1>.").arg(opening.Name));
}

QList<double> ReadNumbers(const CElement& page, const QString& attribute, QChar separator, int count) {
    const QString text = page.Attribute(attribute);
    QList<double> numbers;
    bool valid = true;
    for (QString part : text.split(separator, Qt::SkipEmptyParts)) {
        if (valid)
            numbers << part.replace(',', '.').toDouble(&valid);
    }
    if (!text.isEmpty() && (!valid || numbers.size() != count))
        throw Exception(QString("Die Seitenangabe %1=\"%2\" ist ungültig.").arg(attribute, text));
    return numbers;
}

} // namespace

QString CElement::Attribute(const QString& name) const {
    static const QRegularExpression kAttribute(R"re(([\w-]+)\s*=\s*"([^"]*)")re");
    for (const QRegularExpressionMatch& match : kAttribute.globalMatch(OpeningTag.toString())) {
        if (match.captured(1).compare(name, Qt::CaseInsensitive) != 0)
            continue;
        QString value = match.captured(2);
        value.replace("&#10;", "\n").replace("&lt;", "<").replace("&gt;", ">").replace("&quot;", "\"");
        return value.replace("&#39;", "'").replace("&amp;", "&");
    }
    return {};
}

QList<CElement> SplitElements(QStringView html) {
    static const QSet<QString> kBlocks{"table", "thead", "tr", "div",   "p",      "ul",     "ol",    "h1",
                                       "h2",    "h3",    "h4", "style", "header", "footer", "label", "title"};
    // These stand alone, or only wrap what matters.
    static const QSet<QString> kMarks{"", "page", "pagebreak", "html", "head", "body", "meta", "tbody", "tfoot"};

    QList<CElement> elements;
    qsizetype textBegin = 0;
    const auto addText = [&](qsizetype end) {
        if (const QStringView text = html.mid(textBegin, end - textBegin).trimmed(); !text.isEmpty())
            elements.push_back({{}, text, {}, text});
    };
    for (auto tag = NextTag(html, 0); tag;) {
        qsizetype end = tag->End;
        const bool opensBlock = !tag->Closes && kBlocks.contains(tag->Name);
        if (opensBlock || kMarks.contains(tag->Name)) {
            addText(tag->Begin);
            const CTag closing = opensBlock ? ClosingTag(html, *tag) : CTag{end, end};
            textBegin = end = closing.End;
            if (opensBlock || (tag->Name.startsWith("page") && !tag->Closes)) {
                elements.push_back({tag->Name, html.mid(tag->Begin, end - tag->Begin),
                                    html.mid(tag->Begin, tag->End - tag->Begin),
                                    html.mid(tag->End, closing.Begin - tag->End)});
            }
        }
        tag = NextTag(html, end);
    }
    addText(html.size());
    return elements;
}

QString Escape(const QString& text) {
    // Line breaks stay entities until a block is set, so that a value can also stand in an attribute.
    return text.toHtmlEscaped().replace('\'', "&#39;").remove('\r').replace('\n', "&#10;");
}

CPageSetup CPageSetup::Read(const QString& html) {
    static const QRegularExpression kPage(R"(<page\s[^>]*>)", QRegularExpression::CaseInsensitiveOption);
    const QString tag = kPage.match(html).captured();
    const CElement page{"page", tag, tag};

    CPageSetup setup;
    if (const auto size = ReadNumbers(page, "size", 'x', 2); !size.empty())
        setup.Size = {size[0], size[1]};
    if (page.Attribute("orientation") == "landscape")
        setup.Size.transpose();
    if (const auto margins = ReadNumbers(page, "margins", ' ', 4); !margins.empty())
        setup.Margins = {margins[3], margins[0], margins[1], margins[2]};
    if (const auto labels = ReadNumbers(page, "labels", 'x', 2); !labels.empty())
        setup.Labels = {int(labels[0]), int(labels[1])};
    setup.CurrentRecordOnly = page.Attribute("records") == "current";
    if (setup.ContentSize().width() < 5 || setup.ContentSize().height() < 5 || setup.Labels.isEmpty())
        throw Exception("Die Seitenangaben lassen keinen Platz zum Drucken.");
    return setup;
}

} // namespace FR
