#pragma once

#include <QLabel>

/// A label of plain text or, with `TextHasAttributes`, of one line with the marks of `BTL::COutletList`.
class TCTL_Label : public QLabel {
    Q_OBJECT
    Q_PROPERTY(bool TextHasAttributes READ GetTextHasAttributes WRITE SetTextHasAttributes)
public:
    explicit TCTL_Label(QWidget* parent = nullptr);

    bool GetTextHasAttributes() const { return fTextHasAttributes; }
    void SetTextHasAttributes(bool hasAttributes);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool fTextHasAttributes = false;
};
