#include "DB/TestSupport.h"

#include "DB/Query.h"
#include "Platform/Form.h"
#include "ui_DLG_TestSupport.h"

#include <QClipboard>
#include <QGuiApplication>

namespace DB {
namespace {

constexpr Qt::KeyboardModifiers kSupportModifiers = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;

QString StateText(EDataSetState state) {
    switch (state) {
    case kDS_Inactive:
        return "geschlossen";
    case kDS_Browse:
        return "anzeigen";
    case kDS_Insert:
        return "einfügen";
    case kDS_Edit:
        return "bearbeiten";
    }
    return {};
}

QString ValueText(const TField& field) {
    if (field.IsNull())
        return "(leer)";
    if (field.DataType == kFT_Blob)
        return QString("(Binärdaten, %1 Bytes)").arg(field.Value().ToBytes().size());
    return field.DisplayText();
}

/// Shows the text read-only, with a button that copies it.
class TDLG_TestSupport : public TForm {
public:
    explicit TDLG_TestSupport(const QString& text) {
        SetupUi(fUi);
        SetButtonResult(fUi.fBtn_Close, kMR_Cancel);
        fUi.fM_Info->setPlainText(text);
        Platform::SetOnClick(fUi.fBtn_Copy,
                             [this] { QGuiApplication::clipboard()->setText(fUi.fM_Info->toPlainText()); });
        FocusControl(fUi.fM_Info);
    }

private:
    Ui::DLG_TestSupport fUi;
};

} // namespace

QString TestSupportText(TDataSet* dataSet) {
    if (!dataSet)
        return "Kein Datensatz.";
    QStringList lines;
    const QString name = dataSet->objectName();
    lines << "Datensatz: " +
                 (name.isEmpty() ? dataSet->DisplayName : QString("%1 (%2)").arg(dataSet->DisplayName, name));
    lines << "Zustand: " + StateText(dataSet->State());
    if (const TCTL_Query* query = TCTL_Query::Get(dataSet)) {
        if (query->ClassNo >= 0)
            lines << QString("Klasse: %1").arg(query->ClassNo);
        if (!query->UpdateTable.isEmpty())
            lines << "Schreibt in: " + query->UpdateTable;
        lines << "Anweisung: " + query->GetSelect();
    }
    if (dataSet->IsActive()) {
        lines << QString("Zeilen: %1").arg(dataSet->RecordCount());
        if (!dataSet->IsEmpty()) {
            lines << "Aktuelle Zeile:";
            for (const TField* field : dataSet->Fields())
                if (field->Visible || field->FieldName.compare(dataSet->KeyField, Qt::CaseInsensitive) == 0)
                    lines << QString("  %1%2 = %3")
                                 .arg(field->FieldName,
                                      field->Label() == field->FieldName ? QString() : " (" + field->Label() + ')',
                                      ValueText(*field));
        }
    }
    return lines.join('\n');
}

bool ExecuteTestSupport(TDataSource* source, int key, Qt::KeyboardModifiers shift) {
    if ((shift & kSupportModifiers) != kSupportModifiers || key != Qt::Key_I)
        return false;
    const auto dialog = Platform::Create<TDLG_TestSupport>(TestSupportText(source ? source->DataSet() : nullptr));
    dialog->ShowModal();
    return true;
}

} // namespace DB
