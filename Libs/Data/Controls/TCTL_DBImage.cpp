#include "Data/Controls/TCTL_DBImage.h"

#include "Platform/Events.h"

#include <QBuffer>
#include <QFileDialog>
#include <QImageReader>
#include <QPainter>
#include <QSaveFile>

namespace {

/// The picture upright, as a camera has noted it.
QImage Decode(QByteArray bytes) {
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    return reader.read();
}

} // namespace

TCTL_DBImage::TCTL_DBImage(QWidget* parent) : GFieldControl(parent) {
    fLoadsWhenShown = true;
    setFrameShape(StyledPanel);
    setMinimumHeight(140);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto* buttons = new QHBoxLayout;
    const auto add = [&](const char* icon, const char* caption, void (TCTL_DBImage::*command)()) {
        auto* button = new QPushButton(Platform::Icon(icon), caption, this);
        button->setEnabled(false);
        Platform::SetOnClick(button, std::bind_front(command, this));
        buttons->addWidget(button);
        return button;
    };
    fLoadButton = add("document-open", "Laden...", &TCTL_DBImage::AskToLoad);
    fSaveButton = add("document-save", "Speichern...", &TCTL_DBImage::AskToSave);
    fClearButton = add("edit-delete", "Entfernen", &TCTL_DBImage::Clear);
    buttons->addStretch();

    auto* column = new QVBoxLayout(this);
    column->addStretch();
    column->addLayout(buttons);
}

void TCTL_DBImage::LoadFromFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw EFileError(QString("Die Datei \"%1\" kann nicht gelesen werden: %2").arg(path, file.errorString()));
    const QByteArray bytes = file.readAll();
    if (Decode(bytes).isNull())
        throw EFileError(QString("Die Datei \"%1\" enthält kein Bild in einem bekannten Format.").arg(path));
    fBytes = bytes;
    InputCompleted();
}

void TCTL_DBImage::SaveToFile(const QString& path) const {
    const QByteArray bytes = Field() ? Field()->AsBytes() : QByteArray();
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw EFileError(QString("Die Datei \"%1\" kann nicht geschrieben werden: %2").arg(path, file.errorString()));
}

void TCTL_DBImage::Clear() {
    fBytes.clear();
    InputCompleted();
}

void TCTL_DBImage::AskToLoad() {
    const QString path = QFileDialog::getOpenFileName(this, "Bild laden", {},
                                                      "Bilder (*.png *.jpg *.jpeg *.bmp *.gif);;Alle Dateien (*)");
    if (!path.isEmpty())
        LoadFromFile(path);
}

void TCTL_DBImage::AskToSave() {
    QBuffer buffer(&fBytes);
    const QString name = "Bild." + QString::fromLatin1(QImageReader(&buffer).format());
    const QString path = QFileDialog::getSaveFileName(this, "Bild speichern", name);
    if (!path.isEmpty())
        SaveToFile(path);
}

void TCTL_DBImage::ShowValue(const TField* field) {
    fBytes = field ? field->AsBytes() : QByteArray();
    fImage = fBytes.isEmpty() ? QImage() : Decode(fBytes);
    ShowModifiable(CanModify());
    update();
}

void TCTL_DBImage::StoreValue(TField& field) {
    field.SetValue(fBytes.isEmpty() ? Variant(nullptr) : Variant(fBytes));
}

void TCTL_DBImage::ShowModifiable(bool modifiable) {
    fLoadButton->setEnabled(modifiable);
    fSaveButton->setEnabled(!fBytes.isEmpty());
    fClearButton->setEnabled(modifiable && !fBytes.isEmpty());
}

void TCTL_DBImage::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    QRect area = layout()->contentsRect();
    area.setBottom(fLoadButton->y() - layout()->spacing());
    QPainter painter(this);
    if (fImage.isNull()) {
        painter.setPen(palette().color(QPalette::Disabled, QPalette::Text));
        painter.drawText(area, Qt::AlignCenter, fBytes.isEmpty() ? "Kein Bild" : "Unbekanntes Bildformat");
        return;
    }
    QRect target({}, fImage.size().scaled(area.size().boundedTo(fImage.size()), Qt::KeepAspectRatio));
    target.moveCenter(area.center());
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, fImage);
}
