#pragma once

#include "BTL/FormCreator.h"
#include "Base/Tables/Base_DB.h"

/// The user's translations of the texts in reports. Languages count from 1; 0 is none.
class TDB_Dic : public TBase_DB {
    Q_OBJECT

public:
    explicit TDB_Dic(QObject* owner = nullptr);

    static QString GetTextFieldName(int language);
    QStringList GetLanguageNames();
    /// False for an unknown key, which `addMissing` enters for the user to translate.
    bool LookupText(QString& text, int language, const QString& key, bool addMissing);

    // A line of a file is the key and up to two texts, divided by tabs in a ".txt" file and else by semicolons.
    /// Writes the entries that the list shows, in its order.
    void ExportToFile(const QString& fileName, int language1, int language2);
    /// Takes the whole file or nothing of it.
    void ImportFromFile(const QString& fileName, int language1, int language2);

private:
    bool IsValidKey(const QString& key);
    void ImportEntry(const QStringList& values, int language1, int language2);
};

extern BTL::GAuto_FormCreator<TDB_Dic> gDB_Dic;

namespace VX {

/// Lets reports translate through the dictionary.
void InitPrintModuleDictionary();

} // namespace VX
