#include "Report/Output.h"

#include "BTL/Cursor.h"
#include "Platform/Application.h"
#include "Platform/Exception.h"
#include "Platform/FileDialogs.h"
#include "Platform/Files.h"
#include "Platform/MessageBox.h"
#include "Report/Job.h"
#include "Report/Layout/Document.h"
#include "Report/Progress.h"

#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryFile>

#include <ranges>

namespace FR {

namespace {

QPageLayout PageLayoutOf(const CDocument& document) {
    const QSizeF size = document.PageSize();
    const bool isLandscape = size.width() > size.height();
    return {QPageSize(isLandscape ? size.transposed() : size, QPageSize::Millimeter),
            isLandscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF()};
}

/// Pages keep their true size, unless the paper is smaller. They are laid out first, as the pages tell their count,
/// and then painted one by one; a cancel of a printer drops the pages painted so far.
void PaintPages(CDocument& document, QPagedPaintDevice& device, const QPageRanges& pages) {
    const BTL::CHourGlassCursor wait;
    const CProgressScope progress(document);
    document.LayOutAll();
    QSizeF size = document.PageSize() * device.logicalDpiX() / 25.4;
    size = size.scaled(size.boundedTo(QSizeF(device.width(), device.height())), Qt::KeepAspectRatio);

    QPainter painter;
    bool isWritten = painter.begin(&device);
    painter.setRenderHint(QPainter::LosslessImageRendering); // Barcodes must stay sharp.
    try {
        const int count = document.PageCount();
        const int wanted = pages.isEmpty() ? count
                                           : int(std::ranges::count_if(std::views::iota(1, count + 1),
                                                                       [&](int page) { return pages.contains(page); }));
        for (int page = 0, done = 0; isWritten && page < count; ++page) {
            if (!pages.isEmpty() && !pages.contains(page + 1))
                continue;
            isWritten = done == 0 || device.newPage();
            document.Paint(painter, page, {QPointF(), size});
            if (document.OnProgress)
                document.OnProgress(CDocument::kPaintStage, ++done, wanted);
        }
    } catch (...) {
        if (auto* printer = dynamic_cast<QPrinter*>(&device))
            printer->abort();
        painter.end();
        throw;
    }
    if (!isWritten || !painter.end())
        throw Exception("Der Bericht konnte nicht ausgegeben werden. Bitte prüfen Sie den Drucker oder das Ziel.");
}

/// Writes each page as it is painted.
void PaintPdf(CDocument& document, QIODevice& pdf) {
    QPdfWriter writer(&pdf);
    writer.setTitle(document.Title());
    writer.setCreator("PRAXIMO");
    writer.setResolution(kDotsPerInch);
    writer.setPageLayout(PageLayoutOf(document));
    PaintPages(document, writer, {});
}

} // namespace

bool Print(CDocument& document) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(document.Title());
    printer.setFullPage(true);
    printer.setPageLayout(PageLayoutOf(document));
    if (Platform::IsInteractive()) {
        QPrintDialog dialog(&printer, QApplication::activeWindow());
        // The count may not be known yet.
        dialog.setMinMax(1, document.IsComplete() ? document.PageCount() : 999'999);
        // As every dialog, so that a request to end is heard while it is open.
        if (!Platform::RunDialog(dialog))
            return false;
    } else if (printer.printerName().isEmpty()) {
        throw Exception("Es ist kein Drucker eingerichtet.");
    }
    PaintPages(document, printer, printer.pageRanges());
    if (printer.printerState() == QPrinter::Error)
        throw Exception(QString("Der Drucker „%1“ meldet einen Fehler.").arg(printer.printerName()));
    return true;
}

void WritePdf(CDocument& document, QIODevice& pdf) {
    // Nothing reaches the device before the last page is painted, and the pages wait on disk, not in memory.
    QTemporaryFile pages;
    if (!pages.open())
        throw EFileError("Das PDF kann nicht zwischengespeichert werden: " + pages.errorString());
    PaintPdf(document, pages);
    pages.seek(0);
    while (!pages.atEnd()) {
        const QByteArray part = pages.read(1 << 20);
        if (part.isEmpty() || pdf.write(part) != part.size())
            throw EFileError("Das PDF konnte nicht geschrieben werden: " + pdf.errorString());
    }
}

QString Export(CDocument& document, const CExportSettings& settings) {
    if (!settings.Format.isEmpty() && settings.Format.toUpper() != "PDF")
        throw Exception(QString("Berichte können als PDF gespeichert werden, nicht als „%1“.").arg(settings.Format));

    QString file = settings.Path;
    if (file.isEmpty()) {
        // A file dialog would fall back to the program's folder from one that does not exist.
        file = Platform::UserFolder(Platform::EUserFolder::Documents) + '/';
        if (!QFileInfo(file).isDir())
            file = Platform::UserFolder(Platform::EUserFolder::Home) + '/';
    }
    if (file.endsWith('/') || QFileInfo(file).isDir()) {
        const QString name = settings.FileName.isEmpty() ? document.Title() : settings.FileName;
        file = QDir(file).filePath(QString(name).replace(QRegularExpression(R"([/\\:*?"<>|])"), "-") + ".pdf");
    }
    if (settings.ShowDialog && Platform::IsInteractive())
        file = Platform::ChooseFileToSave({"Als PDF speichern", file, "PDF-Dokumente (*.pdf)", "pdf"});
    if (!file.isEmpty()) {
        Platform::MakeFolder(QFileInfo(file).absolutePath());
        // A cancel leaves no file, or the one that was there.
        Platform::WriteFile(file, [&document](QIODevice& pdf) { PaintPdf(document, pdf); });
    }
    return file;
}

} // namespace FR
