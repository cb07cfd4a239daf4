#pragma once

#include "AddIn/Interface/Function.h"
#include "AddIn/Interface/Numbers.h"

#include <QString>

#include <array>

class QIODevice;
class QWidget;

namespace AW {

/// Where and how "ExportReport" writes; owned by the add-in.
struct CExportSettings {
    std::int32_t Reserved = 0;
    /// "PDF" or empty, the only kind there is.
    QString Filter;
    /// A file, or a folder that takes a file named after the report; empty is the user's documents folder.
    QString Path;
    /// For the report to show: the template has them as {{ExportText1}}, {{ExportText2}}, {{ExportCaption}} (the first
    /// text, unless the first field label is given) and {{ExportLabel0}} to {{ExportLabel3}}, the three flags as
    /// {{#ExportFlag1?}} to {{#ExportFlag3?}}.
    QString Text1;
    std::array<QString, 4> FieldLabels;
    QString Text2;
    bool Flag1 = false;
    /// -1 leaves the default, 0 writes without asking, anything else lets the user confirm the file.
    std::int32_t ShowDialog = -1;
    bool Flag2 = false;
    bool Flag3 = false;
};

/// What "ExportReport" has written.
struct CExportResult {
    std::int32_t Reserved = 0;
    /// Whether the report was written: false when the user has cancelled its file.
    bool Flag = false;
    std::int32_t FileCount = 0;
    /// Separated by commas.
    QString Files;
};

/// How "ExportReport2" writes into a stream.
struct CStreamExport {
    std::int32_t Reserved = 0;
    /// "PDF" or empty.
    QString Filter;
    QString Text1;
    QString Text2;
    std::int32_t Value = 0;
    std::int32_t Value2 = 0;
    bool Flag1 = false;
    bool Flag2 = false;
};

} // namespace AW

/// The templates of one of the host's report managers: listing, printing and exporting them. The four kinds of manager
/// below answer these functions with their own link.
namespace Fn::AReportManager {

inline constexpr KW::CLinkClass kClass{"AReportManager"};

/// Owns the windows of the export.
VX_HOST_FUNCTION(void, SetWindowHandle, QWidget* window);
VX_HOST_FUNCTION(QWidget*, GetWindowHandle);
/// The name of the dataset that the template prints; empty when there is no such template.
VX_HOST_FUNCTION(QString, GetMasterDataSetNames, const QString& name);
/// Reads the templates again and counts them.
VX_HOST_FUNCTION(int, LoadTemplates);
VX_HOST_FUNCTION(int, GetTemplateCount);
/// In the order of their names; empty for an index outside the list, with the host's error.
VX_HOST_FUNCTION(QString, GetTemplateName, int index);
VX_HOST_FUNCTION(bool, TemplateExists, const QString& name);
VX_HOST_FUNCTION(bool, IsBusy);
/// Then reads the templates again.
VX_HOST_FUNCTION(void, ExecuteManagerDialog);
VX_HOST_FUNCTION(bool, ExecuteExtraDialog, const QString& name);
VX_HOST_FUNCTION(bool, PrintReport, const QString& name, bool preview);
/// The number of files written, 0 for a template that is not there, -1 on failure with the host's error. Both
/// records may be null.
VX_HOST_FUNCTION(int, ExportReport, const QString& name, const AW::CExportSettings* settings,
                 AW::CExportResult* result);
/// As PDF into the stream.
VX_HOST_FUNCTION(bool, ExportReport2, const QString& name, QIODevice* stream, const AW::CStreamExport* settings);

} // namespace Fn::AReportManager

/// The program's labels with bar codes.
namespace Fn::CBarcodeReportManager {
inline constexpr KW::CLinkClass kClass{"CBarcodeReportManager"};
/// Empties the labels.
VX_HOST_FUNCTION(void, OpenDataSet);
/// A label of the record of that number, or with its own code and text.
VX_HOST_FUNCTION(void, AddRecord1, int number);
VX_HOST_FUNCTION(void, AddRecord2, int number, const QString& code);
VX_HOST_FUNCTION(void, AddRecord3, int number, const QString& code, const QString& text);
} // namespace Fn::CBarcodeReportManager

/// The reports of test reports, of the current device or of one report.
namespace Fn::CDeviceTestReportManager {
inline constexpr KW::CLinkClass kClass{"CDeviceTestReportManager"};
/// -1 the report of a key, 0 the current device's newest, 1 all of the current device; with `choose` the user picks.
VX_HOST_FUNCTION(bool, Prepare1, int which, bool choose);
/// 0 lets the user pick.
VX_HOST_FUNCTION(bool, Prepare2, std::int64_t report);
} // namespace Fn::CDeviceTestReportManager

/// The reports of one of the host's lists.
namespace Fn::CLSTReportManager {
inline constexpr KW::CLinkClass kClass{"CLSTReportManager"};
/// False when that list has no reports; `index` chooses among the managers of a list that has several.
VX_HOST_FUNCTION(bool, SetTableDialog, KW::ETableDialog table, int index);
} // namespace Fn::CLSTReportManager

/// The add-in's own templates, whose selects run on the data database.
namespace Fn::CSQLReportManager {
inline constexpr KW::CLinkClass kClass{"CSQLReportManager"};
/// A path without a folder is below the user's report folder, in "FR_AddIns".
VX_HOST_FUNCTION(void, SetTemplatePath, const QString& path);
/// 0 and 1 the texts :Text1 and :Text2, 2 the filter, 3 the sorting of the templates' selects.
VX_HOST_FUNCTION(void, SetMacroVariable, int kind, const QString& value);
} // namespace Fn::CSQLReportManager
