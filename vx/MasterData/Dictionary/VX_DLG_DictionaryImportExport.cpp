#include "vx/MasterData/Dictionary/VX_DLG_DictionaryImportExport.h"

#include "BTL/ControlUtilities.h"
#include "Base/Options/Options.h"
#include "Platform/Events.h"
#include "vx/MasterData/Dictionary/DB_Dic.h"

#include <QPushButton>

BTL::GAuto_FormCreator<TVX_DLG_DictionaryExport> gVX_DLG_DictionaryExport;
BTL::GAuto_FormCreator<TVX_DLG_DictionaryImport> gVX_DLG_DictionaryImport;

TVX_DLG_DictionaryImportExport::TVX_DLG_DictionaryImportExport(QObject* owner, int helpContext, const QString& title,
                                                               const QString& command)
    : TBase_DLG(owner, {helpContext}) {
    SetupContent(fUi);
    setWindowTitle(title);
    FBtnOK->setText(command);
    Platform::SetOnClick(fUi.fBtn_File, [this] { AskForFile(); });
    Platform::SetOnClick(FBtnOK, [this] {
        Transfer(fUi.fE_File->text(), fUi.fCB_Lang1->currentIndex(), fUi.fCB_Lang2->currentIndex());
    });
    Platform::Connect(fUi.fE_File, &QLineEdit::textChanged, this, [this] { UpdateControls(); });
    for (QComboBox* languages : {fUi.fCB_Lang1, fUi.fCB_Lang2}) {
        languages->addItems(QStringList("-") + gDB_Dic->GetLanguageNames()); // An index is a language's number.
        Platform::Connect(languages, &QComboBox::currentIndexChanged, this, [this] { UpdateControls(); });
    }
}

bool TVX_DLG_DictionaryImportExport::Execute() {
    LoadSettings();
    if (ShowModal() != kMR_Ok)
        return false;
    SaveSettings();
    return true;
}

void TVX_DLG_DictionaryImportExport::UpdateControls() {
    const bool hasLanguage = fUi.fCB_Lang1->currentIndex() > 0 || fUi.fCB_Lang2->currentIndex() > 0;
    FBtnOK->setEnabled(hasLanguage && !fUi.fE_File->text().isEmpty());
}

void TVX_DLG_DictionaryImportExport::AskForFile() {
    const QString file = ChooseFile({
        .Title = windowTitle(),
        .Path = fUi.fE_File->text(),
        .Filter = "CSV (Trennzeichen-getrennt) (*.csv)|*.csv|Text (Tabstopp-getrennt) (*.txt)|*.txt|Alles (*.*)|*.*",
        .DefaultExtension = "csv",
    });
    if (!file.isEmpty())
        fUi.fE_File->setText(file);
}

void TVX_DLG_DictionaryImportExport::LoadSettings() {
    const VX::COptions& options = VX::COptions::Values;
    fUi.fE_File->setText(options.DictionaryFileName);
    BTL::SetComboBoxItemIndex(fUi.fCB_Lang1, options.DictionaryLanguage2 + 1, 0);
    BTL::SetComboBoxItemIndex(fUi.fCB_Lang2, options.DictionaryLanguage3 + 1, 0);
}

void TVX_DLG_DictionaryImportExport::SaveSettings() const {
    VX::COptions& options = VX::COptions::Values;
    options.DictionaryFileName = fUi.fE_File->text();
    options.DictionaryLanguage2 = fUi.fCB_Lang1->currentIndex() - 1;
    options.DictionaryLanguage3 = fUi.fCB_Lang2->currentIndex() - 1;
}

TVX_DLG_DictionaryExport::TVX_DLG_DictionaryExport(QObject* owner)
    : TVX_DLG_DictionaryImportExport(owner, 660000, "Wörterbuch-Export", "&Exportieren") {
    setObjectName("VX_DLG_DictionaryExport");
}

void TVX_DLG_DictionaryExport::Transfer(const QString& fileName, int language1, int language2) {
    gDB_Dic->ExportToFile(fileName, language1, language2);
}

TVX_DLG_DictionaryImport::TVX_DLG_DictionaryImport(QObject* owner)
    : TVX_DLG_DictionaryImportExport(owner, 661000, "Wörterbuch-Import", "&Importieren") {
    setObjectName("VX_DLG_DictionaryImport");
}

void TVX_DLG_DictionaryImport::Transfer(const QString& fileName, int language1, int language2) {
    gDB_Dic->ImportFromFile(fileName, language1, language2);
}
