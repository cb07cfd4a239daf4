#include "DB/GridLayout.h"

#include "BTL/Controls/FormIni.h"
#include "Data/Controls/TCTL_DBGrid.h"

namespace DB {
namespace {

constexpr char kLayoutKey[] = "Layout";

} // namespace

void LoadDBGrid(QWidget& form, TCTL_DBGrid& grid, const QString& section) {
    BTL::CFormIni ini(form, false);
    ini.SetSection(section);
    if (const QString layout = ini.ReadBracketed(kLayoutKey); !layout.isEmpty())
        grid.LoadLayout(layout);
}

void SaveDBGrid(QWidget& form, const TCTL_DBGrid& grid, const QString& section) {
    BTL::CFormIni ini(form, false);
    ini.SetSection(section);
    if (const QString layout = grid.SaveLayout(); layout != ini.ReadBracketed(kLayoutKey))
        ini.WriteBracketed(kLayoutKey, layout);
}

} // namespace DB
