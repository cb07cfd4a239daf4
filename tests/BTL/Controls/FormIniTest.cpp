#include "BTL/Controls/FormIni.h"
#include "BTL/Controls/FormExtension.h"
#include "Platform/Form.h"
#include "tests/support/Test.h"

#include <QScreen>
#include <QTableWidget>

namespace {

/// A form with a grid, as designed.
struct CListForm : TForm {
    explicit CListForm(int columns = 2) : Grid(new QTableWidget(0, columns)) {
        setObjectName("List");
        Grid->setObjectName("fGrid");
        setCentralWidget(Grid);
        setGeometry(10, 10, 200, 150);
    }

    QRect Bounds() const { return {pos(), size()}; }

    QTableWidget* Grid;
    BTL::CFormExtension Extension{*this};
};

void LeaveAt(const QRect& bounds, Qt::WindowStates state = Qt::WindowNoState) {
    CListForm form;
    form.move(bounds.topLeft());
    form.resize(bounds.size());
    form.setWindowState(state);
    form.Grid->setColumnWidth(1, 77);
    form.Extension.SavePlacement(true);
}

} // namespace

TEST(FormIni, BringsBackPlaceSizeAndColumns) {
    const QRect bounds(-50, 40, 300, 220);
    LeaveAt(bounds);

    CListForm same;
    same.Extension.LoadPlacement(true);
    EXPECT_EQ(same.Bounds(), bounds);
    EXPECT_EQ(same.Grid->columnWidth(1), 77);
    BTL::CFormIni ini(same, true);
    EXPECT_EQ(ini.GetInt("Height", 0), 220);
    ini.SetSection("fGrid");
    EXPECT_TRUE(ini.ReadBracketed("ColWidths").endsWith(",77"));

    CListForm wider(3);
    wider.Extension.LoadPlacement(true);
    EXPECT_NE(wider.Grid->columnWidth(1), 77);

    CListForm fixed;
    fixed.setFixedSize(200, 150);
    fixed.Extension.LoadPlacement(true);
    fixed.Extension.LoadGridsOnly();
    EXPECT_EQ(fixed.Bounds(), QRect(10, 10, 200, 150));
    EXPECT_EQ(fixed.Grid->columnWidth(1), 77);
}

TEST(FormIni, NeverOpensAFormOutOfSight) {
    CListForm form;
    LeaveAt({9000, -5000, 300, 220}, Qt::WindowMinimized);
    form.Extension.LoadPlacement(false);
    EXPECT_TRUE(form.screen()->geometry().contains(form.Bounds()));
    EXPECT_FALSE(form.isMinimized());

    LeaveAt({0, 0, 700, 500}, Qt::WindowMaximized);
    form.Extension.LoadPlacement(false);
    EXPECT_TRUE(form.isMaximized());
    EXPECT_EQ(form.size(), QSize(300, 220));
}
