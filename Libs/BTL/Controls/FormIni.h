#pragma once

#include "BTL/CardoW.h"

class QWidget;

namespace BTL {

/// The ini file in which a form keeps its state, place and size, and the column widths of its grids.
class CFormIni : public WIN::CCardoW {
public:
    /// The file is named after `name`, else after the form, with `prefix` and "_" in front when that is given.
    CFormIni(QWidget& form, bool grids, const QString& prefix = {}, const QString& name = {});

    /// Does nothing for a form of fixed size.
    void Load();
    void Save();
    virtual void LoadGrids();

protected:
    virtual void LoadControl(QWidget& control);
    virtual void SaveControl(QWidget& control);

private:
    void LoadBounds();
    void EnsureFormOnDesktop();
    void Store(const QString& key, const QString& value);

    QWidget& fForm;
    bool fGrids;
};

} // namespace BTL
