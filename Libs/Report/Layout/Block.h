#pragma once

#include <QHash>
#include <QTextDocument>

class QTextTable;

namespace FR {

/// Reports are laid out at this resolution, whatever they are then painted on.
inline constexpr int kDotsPerInch = 384;
inline constexpr double kDotsPerMillimetre = kDotsPerInch / 25.4;

/// What a template starts from.
QFont ReportFont();

/// What all blocks of a report share.
struct CResources {
    QString StyleSheet;
    /// The files of pictures by the addresses that the HTML knows them by.
    QHash<QString, QByteArray> Pictures;
    /// Where other pictures are looked for.
    QString Folder;
};

/// One block of a report's HTML, set in a column of endless height. What is too wide for the column is made smaller
/// rather than cut off. All lengths are in dots, counted from the top of the content.
class CBlock : private QTextDocument {
public:
    CBlock(const QString& html, double width, const CResources& resources);

    double Height() const { return (fBottom - fTop) * fScale; }
    double MarginAbove() const { return fMarginAbove; }
    double MarginBelow() const { return fMarginBelow; }
    /// The height of a table's head rows; else 0.
    double HeadHeight() const;
    /// Where a page may end, in rising order: between the rows of a table, or else between lines.
    std::vector<double> Breaks() const;
    /// The places that no line of text crosses.
    std::vector<double> LineBreaks() const;

    /// Paints the part between two heights, with its upper left corner at `position`.
    void Paint(QPainter& painter, QPointF position, double from, double to);

private:
    QVariant loadResource(int type, const QUrl& name) override;
    QString WithBarcodes(QString html);
    void Measure();
    double RowTop(int row) const;

    const CResources& fResources;
    QList<QImage> fBarcodes;
    /// Null unless the block is a table.
    QTextTable* fTable = nullptr;
    double fTop = 0, fBottom = 0, fMarginAbove = 0, fMarginBelow = 0, fScale = 1;
};

} // namespace FR
