#pragma once

#include "Data/Controls/FieldControl.h"

#include <QFrame>
#include <QImage>

class QPushButton;

/// A picture, with buttons to load, save and remove it. The field holds the bytes of the picture file.
class TCTL_DBImage : public GFieldControl<QFrame> {
    Q_OBJECT
    Q_PROPERTY(QString dataField READ DataField WRITE SetDataField)
public:
    explicit TCTL_DBImage(QWidget* parent = nullptr);

    /// Raises `EFileError` for a file that cannot be read or is no picture.
    void LoadFromFile(const QString& path);
    void SaveToFile(const QString& path) const;
    void Clear();
    const QImage& Image() const { return fImage; }
    QSize sizeHint() const override { return {320, 240}; }

protected:
    void ShowValue(const TField* field) override;
    void StoreValue(TField& field) override;
    void ShowModifiable(bool modifiable) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void AskToLoad();
    void AskToSave();

    QByteArray fBytes;
    QImage fImage;
    QPushButton* fLoadButton;
    QPushButton* fSaveButton;
    QPushButton* fClearButton;
};
