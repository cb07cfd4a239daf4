#pragma once

#include <QList>
#include <QMarginsF>
#include <QSize>
#include <QString>

namespace FR {

/// An element of a report's HTML, or a run of text and inline elements (without a name). It points into that HTML.
struct CElement {
    QString Name;
    QStringView Whole;
    QStringView OpeningTag;
    QStringView Content;

    QString Attribute(const QString& name) const;
};

/// The outermost blocks of some HTML: tables, their rows, headings, paragraphs and the report's own elements.
QList<CElement> SplitElements(QStringView html);

/// A text as HTML, with its line breaks.
QString Escape(const QString& text);

/// What a template's `<page>` element says. Lengths are in millimetres.
struct CPageSetup {
    QSizeF Size{210, 297};
    QMarginsF Margins{20, 14, 15, 12};
    /// The labels across and down a sheet.
    QSize Labels{1, 1};
    bool CurrentRecordOnly = false;

    /// Raises for a value that is not understood.
    static CPageSetup Read(const QString& html);
    QSizeF ContentSize() const { return Size.shrunkBy(Margins); }
};

} // namespace FR
