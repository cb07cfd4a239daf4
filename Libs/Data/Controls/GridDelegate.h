#pragma once

#include <QStyledItemDelegate>

class CGridModel;
class QTableView;

/// Paints the cells of a grid, and edits them with the field controls.
class CGridDelegate : public QStyledItemDelegate {
public:
    CGridDelegate(QTableView* grid, CGridModel* model);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    /// The editors follow the dataset by themselves.
    void setEditorData(QWidget*, const QModelIndex&) const override {}
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex&) const override;

    /// Between a cell's edge and its text, in pixels.
    static constexpr int kPadding = 6;

private:
    void PaintFlag(QPainter* painter, const QStyleOptionViewItem& option, bool checked) const;

    QTableView* fGrid;
    CGridModel* fModel;
};
