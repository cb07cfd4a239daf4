#pragma once

#include "BTL/FormCreator.h"
#include "Base/Forms/Base_DLG.h"
#include "Platform/FileDialogs.h"
#include "ui_VX_DLG_DictionaryImportExport.h"

/// Asks for a text file and the languages of its columns; OK does the work, and a failure keeps the dialog open.
class TVX_DLG_DictionaryImportExport : public TBase_DLG {
    Q_OBJECT

public:
    /// True when the work was done; the choices are then remembered.
    bool Execute();
    void UpdateControls() override;

protected:
    TVX_DLG_DictionaryImportExport(QObject* owner, int helpContext, const QString& title, const QString& command);
    virtual QString ChooseFile(const Platform::CFileChoice& choice) = 0;
    virtual void Transfer(const QString& fileName, int language1, int language2) = 0;

private:
    void AskForFile();
    void LoadSettings();
    void SaveSettings() const;

    Ui::VX_DLG_DictionaryImportExport fUi;
};

/// Writes the dictionary to a text file.
class TVX_DLG_DictionaryExport : public TVX_DLG_DictionaryImportExport {
    Q_OBJECT

public:
    explicit TVX_DLG_DictionaryExport(QObject* owner = nullptr);

protected:
    QString ChooseFile(const Platform::CFileChoice& choice) override { return Platform::ChooseFileToSave(choice); }
    void Transfer(const QString& fileName, int language1, int language2) override;
};

/// Reads a text file into the dictionary.
class TVX_DLG_DictionaryImport : public TVX_DLG_DictionaryImportExport {
    Q_OBJECT

public:
    explicit TVX_DLG_DictionaryImport(QObject* owner = nullptr);

protected:
    QString ChooseFile(const Platform::CFileChoice& choice) override { return Platform::ChooseFileToOpen(choice); }
    void Transfer(const QString& fileName, int language1, int language2) override;
};

extern BTL::GAuto_FormCreator<TVX_DLG_DictionaryExport> gVX_DLG_DictionaryExport;
extern BTL::GAuto_FormCreator<TVX_DLG_DictionaryImport> gVX_DLG_DictionaryImport;
