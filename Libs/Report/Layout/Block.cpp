#include "Report/Layout/Block.h"

#include "Report/Layout/Barcode.h"
#include "Report/Layout/Markup.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QDir>
#include <QGuiApplication>
#include <QImageReader>
#include <QPainter>
#include <QRegularExpression>
#include <QScreen>
#include <QTextTable>

namespace FR {

namespace {

constexpr double kPixelsPerMillimetre = 96 / 25.4;

/// Qt scales the pixels of a style sheet from the screen's resolution to that of the layout.
double ToDots(double pixels) {
    return pixels * kDotsPerInch / qRound(QGuiApplication::primaryScreen()->logicalDotsPerInchY());
}

QPaintDevice* LayoutDevice() {
    static QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        image.setDotsPerMeterX(qRound(kDotsPerMillimetre * 1000));
        image.setDotsPerMeterY(image.dotsPerMeterX());
        return image;
    }();
    return &device;
}

} // namespace

CBlock::CBlock(const QString& html, double width, const CResources& resources) : fResources(resources) {
    setUndoRedoEnabled(false);
    setLayoutEnabled(false);
    documentLayout()->setPaintDevice(LayoutDevice());
    setDefaultFont(ReportFont());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setUseDesignMetrics(true);
    setDefaultTextOption(option);
    setDocumentMargin(0);
    setDefaultStyleSheet(resources.StyleSheet);
    setHtml("<body>" + WithBarcodes(html).replace("&#10;", "<br>") + "</body>");
    setTextWidth(width);
    setLayoutEnabled(true);

    fScale = std::min(1.0, width / size().width());
    if (html.startsWith("<table", Qt::CaseInsensitive))
        fTable = qobject_cast<QTextTable*>(rootFrame()->childFrames().value(0));
    Measure();
}

QFont ReportFont() {
    QFont font(QStringList{"Noto Sans", "DejaVu Sans"}, 9);
    font.setHintingPreference(QFont::PreferNoHinting);
    // Any spacing switches the ligatures off, which would hide "Prüfliste" from a search of the PDF.
    font.setLetterSpacing(QFont::AbsoluteSpacing, 1.0 / 32);
    return font;
}

QString CBlock::WithBarcodes(QString html) {
    static const QRegularExpression kBarcode(R"(<barcode\s[^>]*>)", QRegularExpression::CaseInsensitiveOption);
    for (auto match = kBarcode.match(html); match.hasMatch(); match = kBarcode.match(html, match.capturedStart())) {
        const CElement barcode{"barcode", {}, match.capturedView()};
        QString picture;
        if (const QString value = barcode.Attribute("value"); !value.isEmpty()) {
            picture = QString("<img src=\"barcode:%1\"").arg(fBarcodes.size());
            for (const QString side : {"width", "height"}) {
                if (const double millimetres = barcode.Attribute(side).toDouble(); millimetres > 0)
                    picture += QString(" %1=\"%2\"").arg(side).arg(qRound(millimetres * kPixelsPerMillimetre));
            }
            picture += '>';
            fBarcodes << BarcodeImage(barcode.Attribute("type").toLower(), value);
        }
        html.replace(match.capturedStart(), match.capturedLength(), picture);
    }
    return html;
}

QVariant CBlock::loadResource(int /*type*/, const QUrl& name) {
    constexpr QSize kLargest(1600, 1600);
    if (name.scheme() == "barcode")
        return fBarcodes.value(name.path().toInt());

    QBuffer stored;
    stored.setData(fResources.Pictures.value(name.toString()));
    QFile file(QDir(fResources.Folder).filePath(name.path()));
    QImageReader reader(stored.size() > 0 ? static_cast<QIODevice*>(&stored) : &file);
    reader.setAutoTransform(true);
    QImage image = reader.read();
    if (image.width() > kLargest.width() || image.height() > kLargest.height())
        image = image.scaled(kLargest, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    addResource(ImageResource, name, image);
    return image;
}

void CBlock::Measure() {
    if (fTable) {
        fMarginAbove = ToDots(fTable->format().topMargin());
        fMarginBelow = ToDots(fTable->format().bottomMargin());
        // The table starts the document. Of its rectangle only the size counts: Qt puts it at the first cell's text.
        fTop = fMarginAbove;
        fBottom = documentLayout()->frameBoundingRect(fTable).height() - fMarginBelow;
        return;
    }
    fMarginAbove = ToDots(firstBlock().blockFormat().topMargin());
    fMarginBelow = ToDots(lastBlock().blockFormat().bottomMargin());
    fTop = documentLayout()->blockBoundingRect(firstBlock()).top();
    fBottom = std::max(size().height() - fMarginBelow, documentLayout()->blockBoundingRect(lastBlock()).bottom());
}

/// Negative when a cell from above reaches into the row.
double CBlock::RowTop(int row) const {
    double top = fBottom;
    for (int column = 0; column < fTable->columns(); ++column) {
        const QTextTableCell cell = fTable->cellAt(row, column);
        if (cell.row() != row)
            return -1;
        const QTextTableCellFormat format = cell.format().toTableCellFormat();
        const bool isPadded = format.hasProperty(QTextFormat::TableCellTopPadding);
        const double padding = ToDots(isPadded ? format.topPadding() : fTable->format().cellPadding());
        top = std::min(top, documentLayout()->blockBoundingRect(findBlock(cell.firstPosition())).top() - padding);
    }
    return (top - fTop) * fScale;
}

double CBlock::HeadHeight() const {
    const int rows = fTable ? fTable->format().headerRowCount() : 0;
    return rows > 0 && rows < fTable->rows() ? std::max(0.0, RowTop(rows)) : 0;
}

std::vector<double> CBlock::Breaks() const {
    if (!fTable)
        return LineBreaks();
    std::vector<double> breaks;
    for (int row = fTable->format().headerRowCount() + 1; row < fTable->rows(); ++row) {
        if (const double top = RowTop(row); top > 0)
            breaks.push_back(top);
    }
    breaks.push_back(Height());
    return breaks;
}

std::vector<double> CBlock::LineBreaks() const {
    std::vector<std::pair<double, double>> lines;
    for (QTextBlock block = firstBlock(); block.isValid(); block = block.next()) {
        const double top = documentLayout()->blockBoundingRect(block).top() - fTop;
        for (int i = 0; block.length() > 1 && i < block.layout()->lineCount(); ++i) {
            const QRectF line = block.layout()->lineAt(i).rect();
            lines.emplace_back(top + line.top(), top + line.bottom());
        }
    }
    std::ranges::sort(lines);

    constexpr double kRounding = 1.5;
    std::vector<double> breaks;
    std::optional<double> reached;
    for (const auto& [top, bottom] : lines) {
        if (reached && top >= *reached - kRounding)
            breaks.push_back(top * fScale);
        reached = std::max(reached.value_or(0), bottom);
    }
    breaks.push_back(Height());
    return breaks;
}

void CBlock::Paint(QPainter& painter, QPointF position, double from, double to) {
    const QRectF part(0, fTop + from / fScale, size().width(), (to - from) / fScale);
    painter.save();
    painter.translate(position);
    painter.scale(fScale, fScale);
    painter.translate(0, -part.top());
    painter.setClipRect(part, Qt::IntersectClip);

    QAbstractTextDocumentLayout::PaintContext context;
    context.palette.setColor(QPalette::Text, Qt::black);
    // Narrower than the part, or the neighbouring rows would stand in a PDF as hidden text.
    const double inset = std::min(ToDots(2), part.height() / 3);
    context.clip = part.adjusted(0, inset, 0, -inset);
    documentLayout()->draw(&painter, context);
    painter.restore();
}

} // namespace FR
