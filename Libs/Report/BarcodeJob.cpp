#include "Report/BarcodeJob.h"

#include "Data/MemTable.h"
#include "Platform/Form.h"
#include "Report/Manager.h"
#include "ui_LabelDialog.h"

namespace FR {

namespace {

/// Asks for a run of numbers.
class TLabelDialog : public TForm {
public:
    explicit TLabelDialog(const CBarcodeJob::CRun& run) {
        SetupUi(fUi);
        SetButtonResult(fUi.fBtn_Ok, kMR_Ok);
        SetButtonResult(fUi.fBtn_Cancel, kMR_Cancel);
        fUi.fE_Prefix->setText(run.Prefix);
        fUi.fE_First->setValue(run.First);
        fUi.fE_Count->setValue(run.Count);
        fUi.fE_Digits->setValue(run.Digits);
        fUi.fE_Text->setText(run.Text);
        Platform::Connect(fUi.fE_Prefix, &QLineEdit::textChanged, this, [this] { ShowRange(); });
        for (const QSpinBox* number : {fUi.fE_First, fUi.fE_Count, fUi.fE_Digits})
            Platform::Connect(number, &QSpinBox::valueChanged, this, [this] { ShowRange(); });
        ShowRange();
    }

    CBarcodeJob::CRun Run() const {
        return {fUi.fE_Prefix->text(), fUi.fE_First->value(), fUi.fE_Count->value(), fUi.fE_Digits->value(),
                fUi.fE_Text->text()};
    }

private:
    void ShowRange() { fUi.fL_Range->setText(Run().Code(0) + " bis " + Run().Code(Run().Count - 1)); }

    Ui::LabelDialog fUi;
};

} // namespace

QString CBarcodeJob::CRun::Code(int index) const {
    return Prefix + QString::number(First + index).rightJustified(Digits, '0');
}

CBarcodeJob::CBarcodeJob() : CBarcodeJob(std::make_unique<TMemTable>()) {}

CBarcodeJob::CBarcodeJob(std::unique_ptr<TMemTable> labels)
    : AJob("BARCODE", labels.get(), "Barcodes"), fLabels(std::move(labels)) {
    fLabels->AddField("NUMBER", kFT_Integer)->DisplayLabel = "Nummer";
    fLabels->AddField("CODE", kFT_String)->DisplayLabel = "Code";
    fLabels->AddField("TEXT", kFT_String)->DisplayLabel = "Text";
    fLabels->KeyField = "NUMBER";
}

CBarcodeJob::~CBarcodeJob() = default;

CManager& CBarcodeJob::GetOrCreateManager() {
    static CManager manager;
    if (manager.Jobs().empty())
        manager.AddJobW(std::make_unique<CBarcodeJob>());
    return manager;
}

void CBarcodeJob::OpenDataSet() {
    fLabels->Close();
    fLabels->Open();
}

void CBarcodeJob::AddRecord(int number, const QString& code, const QString& text) {
    fLabels->AppendRecord({number, code.isEmpty() ? QString::number(number) : code, text});
}

bool CBarcodeJob::ExecuteExtraDialog() {
    const auto dialog = Platform::Create<TLabelDialog>(fRun);
    if (dialog->ShowModal() != kMR_Ok)
        return false;
    fRun = dialog->Run();
    OpenDataSet();
    for (int i = 0; i < fRun.Count; ++i)
        AddRecord(fRun.First + i, fRun.Code(i), fRun.Text);
    return true;
}

} // namespace FR
