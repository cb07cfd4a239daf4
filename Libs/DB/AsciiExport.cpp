#include "DB/AsciiExport.h"

#include "BTL/DelimitedText.h"
#include "BTL/Folders.h"
#include "Data/DataSet.h"
#include "Data/DataSetUtilities.h"
#include "Platform/Events.h"
#include "Platform/FileDialogs.h"
#include "Platform/Files.h"
#include "Platform/MessageBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace {

constexpr char kFilter[] = "Textdatei  (*.csv)|*.csv|Textdatei  (*.txt)|*.txt|Alle Dateien  (*.*)|*.*";

QString Quoted(const QString& value) {
    return '"' + QString(value).replace(u'"', "\"\"") + '"';
}

QString Line(const QStringList& values, const CAsciiExportFormat& format) {
    if (!format.QuoteAll)
        return BTL::JoinDelimited(values, format.Separator);
    QStringList quoted;
    for (const auto& value : values)
        quoted << Quoted(value);
    return quoted.join(format.Separator);
}

} // namespace

void WriteAsciiFile(TDataSet& dataSet, const QString& fileName, const CAsciiExportFormat& format) {
    std::vector<TField*> fields;
    for (TField* field : dataSet.Fields())
        if (field->Visible)
            fields.push_back(field);
    QStringList lines;
    if (format.Header) {
        QStringList labels;
        for (const TField* field : fields)
            labels << field->Label();
        lines << Line(labels, format);
    }
    {
        const DB::CDisableControls quiet(&dataSet);
        const TBookmark place = dataSet.GetBookmark();
        for (dataSet.First(); !dataSet.Eof(); dataSet.Next()) {
            QStringList values;
            for (const TField* field : fields)
                values << field->DisplayText();
            lines << Line(values, format);
        }
        dataSet.GotoBookmark(place);
    }
    Platform::WriteFile(fileName, (lines.join("\r\n") + "\r\n").toUtf8());
}

TDB_DLG_AsciiExport::TDB_DLG_AsciiExport(QObject* owner) : TForm(owner) {
    setObjectName("DB_DLG_AsciiExport");
    auto* content = new QWidget;
    auto* form = new QFormLayout(content);

    auto* fileRow = new QHBoxLayout;
    fE_File = new QLineEdit;
    fE_File->setObjectName("fE_File");
    fE_File->setMinimumWidth(360);
    auto* browse = new QToolButton;
    browse->setObjectName("fBtn_File");
    browse->setText("...");
    browse->setToolTip("Datei wählen");
    fileRow->addWidget(fE_File);
    fileRow->addWidget(browse);
    form->addRow("&Datei:", fileRow);
    static_cast<QLabel*>(form->labelForField(fileRow))->setBuddy(fE_File);

    fCB_Separator = new QComboBox;
    fCB_Separator->setObjectName("fCB_Separator");
    fCB_Separator->addItem("Semikolon ( ; )", QChar(u';'));
    fCB_Separator->addItem("Komma ( , )", QChar(u','));
    fCB_Separator->addItem("Tabulator", QChar(u'\t'));
    form->addRow("&Trennzeichen:", fCB_Separator);

    fCB_QuoteAll = new QCheckBox("Alle Werte in &Anführungszeichen");
    fCB_QuoteAll->setObjectName("fCB_QuoteAll");
    fCB_QuoteAll->setToolTip("Sonst nur Werte, die ein Trennzeichen, Anführungszeichen oder einen Zeilenumbruch "
                             "enthalten");
    form->addRow(fCB_QuoteAll);
    fCB_Header = new QCheckBox("Erste Zeile mit den &Spaltenüberschriften");
    fCB_Header->setObjectName("fCB_Header");
    fCB_Header->setChecked(true);
    form->addRow(fCB_Header);

    auto* buttons = new QDialogButtonBox;
    fBtn_Ok = buttons->addButton("OK", QDialogButtonBox::AcceptRole);
    fBtn_Ok->setObjectName("fBtn_Ok");
    auto* cancel = buttons->addButton("Abbrechen", QDialogButtonBox::RejectRole);
    cancel->setObjectName("fBtn_Cancel");
    form->addRow(buttons);
    setCentralWidget(content);

    SetButtonResult(fBtn_Ok, kMR_Ok);
    SetButtonResult(cancel, kMR_Cancel);
    Platform::SetOnClick(fBtn_Ok, [this] { Export(); });
    Platform::SetOnClick(browse, [this] { ChooseFile(); });
    Platform::Connect(fE_File, &QLineEdit::textChanged, this,
                      [this] { fBtn_Ok->setEnabled(!fE_File->text().trimmed().isEmpty()); });
    setTabOrder(fE_File, browse);
    setTabOrder(browse, fCB_Separator);
    setTabOrder(fCB_Separator, fCB_QuoteAll);
    setTabOrder(fCB_QuoteAll, fCB_Header);
    setTabOrder(fCB_Header, fBtn_Ok);
    setTabOrder(fBtn_Ok, cancel);
}

bool TDB_DLG_AsciiExport::Execute(TDataSet* dataSet, const QString& name, const QString& caption) {
    if (!dataSet || !dataSet->IsActive())
        throw Exception("Es sind keine Daten zum Exportieren geöffnet.");
    fDataSet = dataSet;
    setWindowTitle("ASCII-Export - " + caption);
    fE_File->setText(BTL::GetUserDataPath() + (name.isEmpty() ? QString("Export") : name) + ".csv");
    FocusControl(fE_File);
    const bool ok = ShowModal() == kMR_Ok;
    fDataSet = nullptr;
    return ok;
}

void TDB_DLG_AsciiExport::ChooseFile() {
    const auto file = Platform::ChooseFileToSave({.Title = "Exportieren nach",
                                                  .Path = fE_File->text(),
                                                  .Filter = kFilter,
                                                  .DefaultExtension = "csv",
                                                  .ConfirmOverwrite = false});
    if (!file.isEmpty())
        fE_File->setText(file);
}

void TDB_DLG_AsciiExport::Export() {
    const QString file = fE_File->text().trimmed();
    if (QFile::exists(file) &&
        !Platform::Confirm(QString("Die Datei „%1“ gibt es schon. Soll sie ersetzt werden?").arg(file))) {
        SetModalResult(kMR_None);
        return;
    }
    WriteAsciiFile(*fDataSet, file,
                   {.Separator = fCB_Separator->currentData().toChar(),
                    .QuoteAll = fCB_QuoteAll->isChecked(),
                    .Header = fCB_Header->isChecked()});
}
