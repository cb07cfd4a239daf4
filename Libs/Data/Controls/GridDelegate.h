#pragma once

#include <QStyledItemDelegate>
#include <QTextLayout>

#include <list>
#include <memory>
#include <unordered_map>

class CGridModel;
class QTableView;

/// The texts of the cells in one paint of a grid: each is shaped once, however many cells show it.
class CCellTexts {
public:
    /// Draws the text as the painter shows a single line in the area, cut off with an ellipsis where it is too long.
    void Draw(QPainter& painter, const QRect& area, Qt::Alignment alignment, const QString& text);
    void Clear();

private:
    struct CFontTexts {
        explicit CFontTexts(const QFont& font) : Font(font) {}
        QFont Font;
        std::unordered_map<QString, std::unique_ptr<QTextLayout>> Layouts;
    };
    const QTextLayout& LayoutOf(const QFont& font, const QString& text);

    std::list<CFontTexts> fFonts;
};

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

    /// The grid has been painted: the texts that it showed are shaped anew next time.
    void Painted() { fTexts.Clear(); }

    /// Between a cell's edge and its text, in pixels.
    static constexpr int kPadding = 6;

private:
    void PaintFlag(QPainter* painter, const QStyleOptionViewItem& option, bool checked) const;

    QTableView* fGrid;
    CGridModel* fModel;
    mutable CCellTexts fTexts;
};
