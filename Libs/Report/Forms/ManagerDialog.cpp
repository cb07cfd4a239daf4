#include "Report/Forms/ManagerDialog.h"

#include "Platform/Exception.h"
#include "Report/Environment.h"
#include "Report/Forms/TemplateEditor.h"
#include "ui_ManagerDialog.h"

#include <QInputDialog>

namespace FR {

namespace {

bool IsUsers(const CReportName& report) {
    return report.Job->GetReportFile(report.Name) != report.Job->GetShippedFile(report.Name);
}

bool IsShipped(const CReportName& report) {
    return !report.Job->GetShippedFile(report.Name).isEmpty();
}

} // namespace

TManagerDialog::TManagerDialog(CManager& manager) : fUi(std::make_unique<Ui::ManagerDialog>()), fManager(manager) {
    SetupUi(*fUi);
    SetButtonResult(fUi->fBtn_Cancel, kMR_Cancel);
    SetDefaultButton(fUi->fBtn_Preview);
    const auto print = [](bool preview) {
        return [preview](AJob& job, const QString& report) {
            if (job.ExecuteExtraDialog())
                job.PrintReport(report, preview);
        };
    };
    SetCommand(fUi->fBtn_Preview, "document-print-preview", print(true));
    SetCommand(fUi->fBtn_Print, "document-print", print(false));
    SetCommand(fUi->fBtn_Export, "document-save", [](AJob& job, const QString& report) {
        if (job.ExecuteExtraDialog())
            job.ExportReport(report);
    });
    SetCommand(fUi->fBtn_Edit, "document-edit", [this](AJob& job, const QString& report) {
        ExecuteTemplateEditor(job, report);
        ListTemplates(report);
    });
    SetCommand(fUi->fBtn_Copy, "edit-copy", std::bind_front(&TManagerDialog::Copy, this));
    SetCommand(fUi->fBtn_Delete, "edit-delete", std::bind_front(&TManagerDialog::Delete, this));
    Platform::SetOnClick(fUi->fBtn_Logo, &CManager::ExecuteLogoDLG);

    QTreeWidget* list = fUi->fLV_Templates;
    list->header()->setStretchLastSection(false);
    list->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    list->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    Platform::Connect(list, &QTreeWidget::currentItemChanged, this, [this] { UpdateControls(); });
    Platform::Connect(list, &QTreeWidget::itemDoubleClicked, this, [this] { fUi->fBtn_Preview->click(); });
    SetUpLanguages();
    ListTemplates({});
}

TManagerDialog::~TManagerDialog() = default;

void TManagerDialog::SetCommand(QPushButton* button, const QString& icon,
                                std::function<void(AJob&, const QString&)> command) {
    button->setIcon(Platform::Icon(icon));
    Platform::SetOnClick(button, [this, command] {
        const CReportName report = *Chosen(); // The command may list the templates again.
        command(*report.Job, report.Name);
    });
}

void TManagerDialog::SetUpLanguages() {
    const QStringList languages = CDictionary::GetLanguages();
    for (QWidget* control : QList<QWidget*>{fUi->fL_Language, fUi->fCB_Language, fUi->fBtn_Dictionary})
        control->setHidden(languages.empty());
    fUi->fCB_Language->addItems(QStringList("Wie in der Vorlage") + languages);
    fUi->fCB_Language->setCurrentIndex(CDictionary::Language());
    Platform::Connect(fUi->fCB_Language, &QComboBox::currentIndexChanged, this, &CDictionary::SetLanguage);
    Platform::SetOnClick(fUi->fBtn_Dictionary, &CDictionary::ExecuteDialog);
}

void TManagerDialog::ListTemplates(const QString& chosen) {
    QTreeWidget* list = fUi->fLV_Templates;
    list->clear();
    fReports = fManager.GetReportNames2();
    for (const CReportName& report : fReports) {
        const QString origin = !IsShipped(report) ? "eigene"
                               : IsUsers(report)  ? "mitgeliefert, geändert"
                                                  : "mitgeliefert";
        auto* item = new QTreeWidgetItem(list, {report.Name, origin});
        if (!list->currentItem() || report.Name == chosen)
            list->setCurrentItem(item);
    }
    UpdateControls();
}

const CReportName* TManagerDialog::Chosen() const {
    const int row = fUi->fLV_Templates->currentIndex().row();
    return row < 0 ? nullptr : &fReports.at(row);
}

void TManagerDialog::UpdateControls() {
    for (QPushButton* button : {fUi->fBtn_Preview, fUi->fBtn_Print, fUi->fBtn_Export, fUi->fBtn_Edit, fUi->fBtn_Copy})
        button->setEnabled(Chosen());
    fUi->fBtn_Delete->setEnabled(Chosen() && IsUsers(*Chosen()));
}

void TManagerDialog::Copy(AJob& job, const QString& report) {
    const QString name = QInputDialog::getText(this, "Vorlage kopieren", "Name der neuen Vorlage:", QLineEdit::Normal,
                                               report + " (Kopie)")
                             .trimmed();
    if (name.isEmpty())
        return;
    if (fManager.GetJobW(name))
        throw Exception(QString("Die Vorlage „%1“ gibt es schon. Bitte wählen Sie einen anderen Namen.").arg(name));
    job.WriteTemplate(name, job.ReadTemplate(report));
    ListTemplates(name);
}

void TManagerDialog::Delete(const AJob& job, const QString& report) {
    const QString question =
        job.GetShippedFile(report).isEmpty()
            ? "Soll die Vorlage „%1“ gelöscht werden?"
            : "Sollen Ihre Änderungen an „%1“ gelöscht werden? Dann gilt wieder die mitgelieferte Vorlage.";
    if (!Platform::Confirm(question.arg(report)))
        return;
    if (QFile file(job.GetReportFile(report)); !file.remove())
        throw EFileError(QString("Die Vorlage „%1“ kann nicht gelöscht werden: %2").arg(report, file.errorString()));
    ListTemplates(report);
}

} // namespace FR
