#include "Report/Output.h"

#include "BTL/Cursor.h"
#include "Platform/Application.h"
#include "Platform/Exception.h"
#include "Platform/FileDialogs.h"
#include "Platform/Files.h"
#include "Platform/MessageBox.h"
#include "Report/Job.h"
#include "Report/Layout/Document.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>

namespace FR {

namespace {

QPageLayout PageLayoutOf(const CDocument& document) {
    const QSizeF size = document.PageSize();
    const bool isLandscape = size.width() > size.height();
    return {QPageSize(isLandscape ? size.transposed() : size, QPageSize::Millimeter),
            isLandscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF()};
}

/// Pages keep their true size, unless the paper is smaller.
void PaintPages(const CDocument& document, QPagedPaintDevice& device, const QPageRanges& pages) {
    const BTL::CHourGlassCursor wait;
    QSizeF size = document.PageSize() * device.logicalDpiX() / 25.4;
    size = size.scaled(size.boundedTo(QSizeF(device.width(), device.height())), Qt::KeepAspectRatio);

    QPainter painter;
    bool isWritten = painter.begin(&device);
    painter.setRenderHint(QPainter::LosslessImageRendering); // Barcodes must stay sharp.
    bool isFirst = true;
    for (int page = 0; isWritten && page < document.PageCount(); ++page) {
        if (!pages.isEmpty() && !pages.contains(page + 1))
            continue;
        isWritten = std::exchange(isFirst, false) || device.newPage();
        document.Paint(painter, page, {QPointF(), size});
    }
    if (!isWritten || !painter.end())
        throw Exception("Der Bericht konnte nicht ausgegeben werden. Bitte prüfen Sie den Drucker oder das Ziel.");
}

QByteArray ToPdf(const CDocument& document) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setTitle(document.Title());
    writer.setCreator("PRAXIMO");
    writer.setResolution(kDotsPerInch);
    writer.setPageLayout(PageLayoutOf(document));
    PaintPages(document, writer, {});
    return buffer.data();
}

} // namespace

bool Print(const CDocument& document) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(document.Title());
    printer.setFullPage(true);
    printer.setPageLayout(PageLayoutOf(document));
    if (Platform::IsInteractive()) {
        QPrintDialog dialog(&printer, QApplication::activeWindow());
        dialog.setMinMax(1, document.PageCount());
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

void WritePdf(const CDocument& document, QIODevice& pdf) {
    const QByteArray bytes = ToPdf(document);
    if (pdf.write(bytes) != bytes.size())
        throw EFileError("Das PDF konnte nicht geschrieben werden: " + pdf.errorString());
}

QString Export(const CDocument& document, const CExportSettings& settings) {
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
        Platform::WriteFile(file, ToPdf(document));
    }
    return file;
}

} // namespace FR
