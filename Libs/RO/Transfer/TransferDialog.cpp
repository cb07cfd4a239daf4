#include "RO/Transfer/TransferDialog.h"

#include "Platform/FileDialogs.h"
#include "Platform/Files.h"
#include "RO/Database.h"
#include "RO/Transfer/Import.h"
#include "ui_TransferDialog.h"

#include <QScopeGuard>

namespace {

constexpr BTL::CProgressShowFlags kShowAll{true, true, true, true};
constexpr int kMostNamedTables = 4;

/// A bare name means a file among the user's documents.
QString PathIn(const QLineEdit* edit) {
    const QString name = edit->text().trimmed();
    return name.isEmpty() ? name : QDir(Platform::UserFolder(Platform::EUserFolder::Documents)).filePath(name);
}

QString Describe(const RO::ADatabaseDef& definitions, const RO::CIE_ExportFilters& filters) {
    QStringList tables;
    for (const auto& filter : filters)
        if (const RO::CObjectDef* def = definitions.Find(filter.ClassNo))
            tables << definitions.getItem(def->RecordClassNo).DisplayLabelPlural +
                          (filter.Condition.trimmed().isEmpty() ? "" : " (gefiltert)");
    tables.removeDuplicates();
    return tables.size() > kMostNamedTables ? QString("%1 Tabellen").arg(tables.size()) : tables.join(", ");
}

} // namespace

TRO_IE_DLG::TRO_IE_DLG(QObject* owner) : TForm(owner), fUi(std::make_unique<Ui::RO_IE_DLG>()) {
    SetupUi(*fUi);
    SetButtonResult(fUi->fBtn_Ok, kMR_Ok);
    SetButtonResult(fUi->fBtn_Cancel, kMR_Cancel);
    Platform::SetOnClick(fUi->fBtn_File, [this] { ChooseFile(); });
    Platform::SetOnClick(fUi->fBtn_LogFile, [this] { ChooseLogFile(); });
}

TRO_IE_DLG::~TRO_IE_DLG() = default;

bool TRO_IE_DLG::Ask(bool isExport, const QString& info, TTransfer transfer) {
    fIsExport = isExport;
    fTransfer = std::move(transfer);
    setWindowTitle(isExport ? "Standard-Export" : "Standard-Import");
    fUi->fBtn_Ok->setText(isExport ? "&Exportieren" : "&Importieren");
    fUi->fL_Info->setText(info);
    FocusControl(fUi->fEd_File);
    return ShowModal() == kMR_Ok;
}

void TRO_IE_DLG::ChooseFile() {
    const Platform::CFileChoice choice{windowTitle(), PathIn(fUi->fEd_File), "Exportdateien (*.xml);;Alle Dateien (*)",
                                       "xml", false};
    const QString file = fIsExport ? Platform::ChooseFileToSave(choice) : Platform::ChooseFileToOpen(choice);
    if (!file.isEmpty())
        fUi->fEd_File->setText(file);
}

void TRO_IE_DLG::ChooseLogFile() {
    const QString file = Platform::ChooseFileToSave(
        {"Protokoll", PathIn(fUi->fEd_LogFile), "Protokolle (*.log);;Alle Dateien (*)", "log", false});
    if (!file.isEmpty())
        fUi->fEd_LogFile->setText(file);
}

void TRO_IE_DLG::FormCloseQuery(bool& canClose) {
    canClose = centralWidget()->isEnabled();
    if (canClose && ModalResult() == kMR_Ok) {
        canClose = false;
        Platform::Guard([&] { canClose = Transfer(); });
    }
}

bool TRO_IE_DLG::Transfer() {
    const QString file = PathIn(fUi->fEd_File);
    if (file.isEmpty()) {
        FocusControl(fUi->fEd_File);
        throw Exception("Bitte wählen Sie eine Datei.");
    }
    if (fIsExport && QFile::exists(file) &&
        !Platform::Confirm(QString("„%1“ gibt es schon. Soll die Datei ersetzt werden?").arg(file)))
        return false;
    // The progress window lets events through.
    centralWidget()->setEnabled(false);
    const auto enable = qScopeGuard([this] { centralWidget()->setEnabled(true); });
    return fTransfer(file, PathIn(fUi->fEd_LogFile));
}

bool TRO_IE_StdExportDLG::Execute(RO::ADatabase& database, const RO::CIE_ExportFilters& filters) {
    const QString info = QString("Exportiert werden: %1.\nAlle Daten, die dazugehören, kommen mit in die Datei.")
                             .arg(Describe(database.Def(), filters));
    return Ask(true, info, [&](const QString& file, const QString& logFile) {
        return RO::CIE_StdExportMulti(database, file, logFile, kShowAll).Execute(filters) == RO::kIE_Ok;
    });
}

bool TRO_IE_StdExportDLG::Execute(RO::ADatabase& database, const RO::CClassNos& classes) {
    return Execute(database, RO::FiltersOf(classes));
}

bool TRO_IE_StdExportDLG::Execute(RO::ADatabase& database, int classNo, const QString& condition) {
    return Execute(database, RO::CIE_ExportFilters{{classNo, condition}});
}

bool TRO_IE_StdImportDLG::Execute(RO::ADatabase& database, const std::function<void(int)>& beforeWrite) {
    const QString info = "Neue Datensätze werden angelegt, vorhandene erhalten die Werte aus der Datei.\n"
                         "Geschützte Datensätze bleiben unverändert, und es wird nichts gelöscht.";
    return Ask(false, info, [&](const QString& file, const QString& logFile) {
        RO::AIE_Import import(file, logFile, database, kShowAll);
        import.BeforeWrite = beforeWrite;
        return import.Execute() == RO::kIE_Ok;
    });
}
