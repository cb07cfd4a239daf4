#include "BTL/Controls/CTL_Label.h"

#include "BTL/Controls/DrawText.h"

#include <QPainter>

TCTL_Label::TCTL_Label(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
}

void TCTL_Label::SetTextHasAttributes(bool hasAttributes) {
    if (std::exchange(fTextHasAttributes, hasAttributes) == hasAttributes)
        return;
    updateGeometry();
    update();
}

QSize TCTL_Label::sizeHint() const {
    if (!fTextHasAttributes)
        return QLabel::sizeHint();
    const QSize line(BTL::COutletList(text(), font(), {}).GetWidth(), fontMetrics().height());
    return line.grownBy(contentsMargins());
}

QSize TCTL_Label::minimumSizeHint() const {
    return fTextHasAttributes ? sizeHint() : QLabel::minimumSizeHint();
}

void TCTL_Label::paintEvent(QPaintEvent* event) {
    if (!fTextHasAttributes)
        return QLabel::paintEvent(event);
    QPainter painter(this);
    drawFrame(&painter);
    // Qt has already filled the background of a label that is not transparent.
    BTL::COutletList::DrawText(painter, contentsRect(), text(), true, alignment());
}
