#include "Base/Forms/DueDateMarks.h"

#include "Base/Options/Options.h"
#include "Data/Controls/TCTL_DBGrid.h"
#include "Data/DataSet.h"

void VX::MarkDueDates(TCTL_DBGrid* grid, const QString& fieldName) {
    grid->OnCellStyle = [fieldName](int row, const TField& field, CCellStyle& style) {
        if (field.FieldName == fieldName)
            COptions::Values.SetDueDateColorIn(style, field.DataSet()->ValueAt(row, field).ToDate());
    };
}
