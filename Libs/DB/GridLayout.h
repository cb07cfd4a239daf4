#pragma once

class QString;
class QWidget;
class TCTL_DBGrid;

namespace DB {

// The layout of a grid, its columns' order, widths and visibility, as the form that shows it keeps it in its ini file
// (`BTL::CFormIni`), one section per grid. Whether layouts are kept at all is the caller's to decide.
/// Leaves the grid as it is when nothing is stored.
void LoadDBGrid(QWidget& form, TCTL_DBGrid& grid, const QString& section);
/// Writes only a layout that differs from the stored one.
void SaveDBGrid(QWidget& form, const TCTL_DBGrid& grid, const QString& section);

} // namespace DB
