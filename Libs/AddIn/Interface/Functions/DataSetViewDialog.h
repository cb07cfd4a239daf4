#pragma once

#include "AddIn/Interface/Function.h"
#include "Platform/Events.h"

#include <QString>

class TCTL_DBGrid;
class TDataSet;
class TDataSource;
class TDB_DataSetViewDialog;

namespace AW {

/// What "Init" of the dataset viewer takes and gives back; owned by the add-in.
struct CDataSetViewInit {
    std::int32_t Reserved = 0;
    TDataSet* DataSet = nullptr;
    QString Caption;
    /// The user confirms a row or cancels; without it the viewer only closes.
    bool Choose = false;
    // Filled by the host; they belong to the viewer.
    TDB_DataSetViewDialog* Viewer = nullptr;
    TCTL_DBGrid* Grid = nullptr;
    TDataSource* DataSource = nullptr;
};

/// What "Execute" of the dataset viewer takes and gives back.
struct CDataSetViewExecute {
    std::int32_t Reserved = 0;
    std::int32_t Reserved2 = 0;
    /// A double click on a row, or Enter; the sender is the viewer.
    TNotifyEvent OnRowDblClick;
    /// Each time the viewer appears.
    TNotifyEvent OnViewShow;
    /// True when the user took a row.
    bool Result = false;
};

} // namespace AW

/// The host's dataset viewer, showing a dataset of the add-in's choice.
namespace Fn::CDataSetViewDialog {

inline constexpr KW::CLinkClass kClass{"CDataSetViewDialog"};

/// Creates the viewer once: false, with the record left alone, when the link has one already, and false with the
/// host's error without a record or a dataset.
VX_HOST_FUNCTION(bool, Init, AW::CDataSetViewInit* record);
/// Shows the viewer modally with the record's handlers; true when it ran, whatever the user chose. False with the
/// host's error before "Init".
VX_HOST_FUNCTION(bool, Execute, AW::CDataSetViewExecute* record);

} // namespace Fn::CDataSetViewDialog
