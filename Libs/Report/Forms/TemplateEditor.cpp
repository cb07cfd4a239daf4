#include "Report/Forms/TemplateEditor.h"

#include "Data/DataSet.h"
#include "Platform/Form.h"
#include "Report/Forms/Preview.h"
#include "Report/Job.h"
#include "Report/Layout/Document.h"
#include "ui_TemplateEditor.h"

#include <QFontDatabase>

namespace FR {

namespace {

/// The text of a template beside the fields that it can use.
class TTemplateEditor : public TForm {
public:
    TTemplateEditor(AJob& job, const QString& report) {
        SetupUi(fUi);
        setWindowTitle(windowTitle() + ": " + report);
        fUi.fE_Text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
        fUi.fE_Text->setPlainText(job.ReadTemplate(report));
        ListFields(job);

        SetButtonResult(fUi.fBtn_Cancel, kMR_Cancel);
        Platform::SetOnClick(fUi.fBtn_Ok, [this, &job, report] {
            job.WriteTemplate(report, fUi.fE_Text->toPlainText());
            SetModalResult(kMR_Ok);
        });
        Platform::SetOnClick(fUi.fBtn_Preview, [this, &job, report] {
            if (job.ExecuteExtraDialog())
                ShowPreview(*job.Compose(report, fUi.fE_Text->toPlainText()));
        });
        Platform::Connect(fUi.fLB_Fields, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
            fUi.fE_Text->insertPlainText(item->toolTip());
            FocusControl(fUi.fE_Text);
        });
    }

protected:
    void FormCloseQuery(bool& canClose) override {
        if (ModalResult() != kMR_Ok && fUi.fE_Text->document()->isModified())
            canClose = Platform::Confirm("Sollen die Änderungen an der Vorlage verworfen werden?");
    }

private:
    void ListFields(const AJob& job) {
        const auto add = [this](const QString& label, const QString& text) {
            (new QListWidgetItem(label, fUi.fLB_Fields))->setToolTip(text);
        };
        add("Für jeden Datensatz ...", "{{#Rows}}{{/Rows}}");
        add("Seitenumbruch", "<pagebreak>");
        add("Heutiges Datum", "{{Today}}");
        add("Anzahl der Datensätze", "{{Count}}");
        for (const TField* field : job.DataSet() ? job.DataSet()->Fields() : std::vector<TField*>()) {
            if (field->Visible)
                add(field->Label(), "{{" + field->FieldName + "}}");
        }
    }

    Ui::TemplateEditor fUi;
};

} // namespace

void ExecuteTemplateEditor(AJob& job, const QString& report) {
    Platform::Create<TTemplateEditor>(job, report)->ShowModal();
}

} // namespace FR
