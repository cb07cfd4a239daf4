#include "Data/Controls/GridDelegate.h"

#include "Data/Controls/GridModel.h"
#include "Data/Controls/TCTL_DBLookupCombo.h"
#include "Platform/Events.h"

#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

#include <limits>

void CCellTexts::Draw(QPainter& painter, const QRect& area, Qt::Alignment alignment, const QString& text) {
    const QTextLayout& layout = LayoutOf(painter.font(), text);
    const QTextLine line = layout.lineAt(0);
    if (line.naturalTextWidth() > area.width()) {
        painter.drawText(area, int(alignment) | Qt::TextSingleLine,
                         painter.fontMetrics().elidedText(text, Qt::ElideRight, area.width()));
        return;
    }
    // Where the painter puts a line in a rectangle.
    qreal left = area.left();
    if (alignment & Qt::AlignRight)
        left += area.width() - line.horizontalAdvance();
    else if (alignment & Qt::AlignHCenter)
        left += (area.width() - line.horizontalAdvance()) / 2;
    const qreal height = line.ascent() + line.descent();
    qreal top = area.top();
    if (alignment & Qt::AlignBottom)
        top += area.height() - height;
    else if (alignment & Qt::AlignVCenter)
        top += (area.height() - height) / 2;
    line.draw(&painter, {left, top});
}

void CCellTexts::Clear() {
    fFonts.clear();
}

const QTextLayout& CCellTexts::LayoutOf(const QFont& font, const QString& text) {
    auto fontTexts = std::ranges::find(fFonts, font, &CFontTexts::Font);
    if (fontTexts == fFonts.end())
        fontTexts = fFonts.emplace(fFonts.end(), font);
    std::unique_ptr<QTextLayout>& layout = fontTexts->Layouts[text];
    if (layout)
        return *layout;
    // As the painter shows a single line: breaks and tabs are spaces.
    QString shown = text;
    for (QChar& letter : shown)
        if (letter == u'\r' || letter == u'\n' || letter == u'\t')
            letter = u' ';
    layout = std::make_unique<QTextLayout>(shown, font);
    QTextOption option(Qt::AlignLeft);
    option.setWrapMode(QTextOption::NoWrap);
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    layout->setTextOption(option);
    layout->setCacheEnabled(true); // Else it would be shaped again to be drawn.
    layout->beginLayout();
    layout->createLine().setLineWidth(std::numeric_limits<int>::max() / 2);
    layout->endLayout();
    return *layout;
}

CGridDelegate::CGridDelegate(QTableView* grid, CGridModel* model)
    : QStyledItemDelegate(grid), fGrid(grid), fModel(model) {}

void CGridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const CCellStyle style = fModel->StyleAt(index);
    const bool marked = fGrid->selectionMode() == QAbstractItemView::NoSelection
                            ? index.row() == fGrid->currentIndex().row()
                            : option.state.testFlag(QStyle::State_Selected);
    const QColor highlight = option.palette.color(QPalette::Active, QPalette::Highlight);
    painter->save();

    // The mark is a tint, so that a cell's own colour still tells in the current row.
    const bool alternate = option.features.testFlag(QStyleOptionViewItem::Alternate);
    const QColor plain = option.palette.color(alternate ? QPalette::AlternateBase : QPalette::Base);
    painter->fillRect(option.rect, style.Background.isValid() ? style.Background : plain);
    if (marked) {
        QColor tint = highlight;
        tint.setAlpha(style.Background.isValid() ? 30 : 75);
        painter->fillRect(option.rect, tint);
    }

    if (const QVariant flag = index.data(CGridModel::kFlagRole); flag.isValid()) {
        PaintFlag(painter, option, flag.toBool());
    } else {
        QFont font = option.font;
        font.setBold(style.Bold);
        painter->setFont(font);
        painter->setPen(style.Text.isValid() ? style.Text : option.palette.color(QPalette::Text));
        const QRect area = option.rect.adjusted(kPadding, 0, -kPadding, 0);
        fTexts.Draw(*painter, area, Qt::Alignment(index.data(Qt::TextAlignmentRole).toInt()), index.data().toString());
    }

    if (index == fGrid->currentIndex()) {
        painter->setPen(QPen(highlight, fGrid->hasFocus() ? 2 : 1, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        painter->drawRect(option.rect.adjusted(1, 1, -1, -1));
    }
    painter->restore();
}

void CGridDelegate::PaintFlag(QPainter* painter, const QStyleOptionViewItem& option, bool checked) const {
    const QStyle* style = fGrid->style();
    const int side = style->pixelMetric(QStyle::PM_IndicatorWidth);
    QStyleOptionViewItem box = option;
    box.rect = QStyle::alignedRect(option.direction, Qt::AlignCenter, {side, side}, option.rect);
    box.state = QStyle::State_Enabled | (checked ? QStyle::State_On : QStyle::State_Off);
    style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &box, painter, fGrid);
}

/// A text that is cut off shows whole as a tool tip.
bool CGridDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                              const QModelIndex& index) {
    const QString text = index.data().toString();
    const bool cut = option.fontMetrics.horizontalAdvance(text) > option.rect.width() - 2 * kPadding;
    QToolTip::showText(event->globalPos(), cut ? "<p>" + text.toHtmlEscaped() : QString(), view);
    return true;
}

QWidget* CGridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const {
    const CGridColumn& column = fModel->Columns()[index.column()];
    const TField* field = fModel->FieldAt(index.column());
    QWidget* editor = nullptr;
    Platform::Guard([&] {
        if (column.List) {
            auto* combo = new TCTL_DBLookupCombo(parent);
            combo->SetList(column.List, column.ListKeyField, column.ListField);
            combo->SetDataField(column.FieldName);
            combo->SetDataSource(fModel->Source);
            editor = combo;
        } else if (!field->IsFlag) {
            editor = DB::CreateControlFor(fModel->Source, *field, parent);
        }
    });
    return editor;
}

void CGridDelegate::setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex&) const {
    auto& control = dynamic_cast<IDataControl&>(*editor);
    Platform::Guard([&] {
        try {
            control.StoreInput();
        } catch (const std::exception&) {
            control.DropInput(); // The editor closes; its input must not fail the next post as well.
            throw;
        }
    });
}

void CGridDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                         const QModelIndex&) const {
    editor->setGeometry(option.rect);
}
