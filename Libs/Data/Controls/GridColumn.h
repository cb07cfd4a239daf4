#pragma once

#include "Data/DataSet.h"

#include <QColor>

/// A column of a grid.
struct CGridColumn {
    QString FieldName;
    /// Empty for the field's label.
    QString Title;
    /// In characters; 0 lets the field and its values decide.
    int Width = 0;
    bool ReadOnly = false;
    /// Whether it starts out shown; the user can change that.
    bool Visible = true;

    // With a list, the field is a key: it shows as the list's text and is edited by choosing.
    QPointer<TDataSet> List;
    QString ListKeyField;
    QString ListField;
};

/// How a cell is painted; an invalid colour is the usual one.
struct CCellStyle {
    QColor Background;
    QColor Text;
    bool Bold = false;
};

/// Styles a cell. `row` is seldom the current one: read its values with `TDataSet::ValueAt`.
using TCellStyleEvent = std::function<void(int row, const TField& field, CCellStyle& style)>;
