#include "vx/MasterData/Dictionary/DB_Dic.h"

#include "BTL/Cursor.h"
#include "BTL/DelimitedText.h"
#include "Platform/Files.h"
#include "RO/Database.h"
#include "Report/Environment.h"
#include "Rights/Privileges.h"
#include "VXRO/Classes.h"
#include "vx/MasterData/Dictionary/VX_DLG_Dictionary.h"
#include "vx/MasterData/Dictionary/VX_LST_Dictionary.h"
#include "vx/MasterData/TableManagers.h"

BTL::GAuto_FormCreator<TDB_Dic> gDB_Dic;

namespace {

QChar SeparatorOf(const QString& fileName) {
    return fileName.endsWith(".txt", Qt::CaseInsensitive) ? '\t' : ';';
}

} // namespace

TDB_Dic::TDB_Dic(QObject* owner) : TBase_DB(owner, &VX::CDicTabMgr::Mgr, VXRO::kDictionary) {
    SetListForm(gVX_LST_Dictionary);
    SetDialogForm(gVX_DLG_Dictionary);
}

QString TDB_Dic::GetTextFieldName(int language) {
    return QString("F_TEXT_%1").arg(language, 2, 10, QChar('0'));
}

QStringList TDB_Dic::GetLanguageNames() {
    QStringList names;
    while (const TField* field = GetMainDataSet()->FindField(GetTextFieldName(static_cast<int>(names.size()) + 1)))
        names << field->Label();
    return names;
}

bool TDB_Dic::IsValidKey(const QString& key) {
    return !key.trimmed().isEmpty() && key.toUcs4().size() <= GetMainDataSet()->FieldByName("F_KEY")->Size;
}

bool TDB_Dic::LookupText(QString& text, int language, const QString& key, bool addMissing) {
    if (language == 0 || !IsValidKey(key))
        return false;
    const QString select = "select " + GetTextFieldName(language) + " from T_DICTIONARY where F_KEY = ?";
    if (auto rows = getRoDB()->Connection().Select(select, key); rows.Next()) {
        text = rows[0].ToString();
        return true;
    }
    // Not through the list's dataset, which may be the one that is being printed.
    if (addMissing && VX::HasPrivilege(getClassNo(), UR::kTP_Insert)) {
        ImportEntry({key}, 0, 0);
        getRoDB()->InvalidateDS(getClassNo());
    }
    return false;
}

void TDB_Dic::ExportToFile(const QString& fileName, int language1, int language2) {
    VX::CheckPrivilege(getClassNo(), UR::kTP_Export);
    const BTL::CHourGlassCursor wait;
    QStringList columns{"F_KEY", language1 != 0 ? GetTextFieldName(language1) : "''"};
    if (language2 != 0)
        columns << GetTextFieldName(language2);

    QString content;
    for (auto rows = getRoDB()->Connection().Select(getIQuery()->GetSelectParts().Compose(columns.join(", ")));
         rows.Next();) {
        QStringList values;
        for (const Variant& value : rows.Row())
            values << value.ToString();
        content += BTL::JoinDelimited(values, SeparatorOf(fileName)) + "\r\n";
    }
    Platform::WriteTextFile(fileName, content);
}

void TDB_Dic::ImportFromFile(const QString& fileName, int language1, int language2) {
    VX::CheckPrivilege(getClassNo(), UR::kTP_Import);
    const BTL::CHourGlassCursor wait;
    const auto lines = BTL::SplitDelimited(Platform::ReadTextFile(fileName), SeparatorOf(fileName));
    GetMainDataSet()->CheckBrowseMode();

    RO::CTransaction transaction(*getRoDB());
    for (qsizetype line = 0; line < lines.size(); ++line) {
        if (lines[line].isEmpty())
            continue;
        if (!IsValidKey(lines[line].first()))
            throw EFileError(QString("Der Schlüssel in Zeile %1 ist leer oder zu lang. Es wurde nichts importiert; "
                                     "bitte berichtigen Sie die Datei.")
                                 .arg(line + 1));
        ImportEntry(lines[line], language1, language2);
    }
    transaction.Commit();
    GetMainDataSet()->Refresh();
}

void TDB_Dic::ImportEntry(const QStringList& values, int language1, int language2) {
    RO::CRecordPtr entry = getRoDB()->LoadRecord(getClassNo(), RO::CKey{Variant(values[0])});
    VX::CheckPrivilege(getClassNo(), entry ? UR::kTP_Update : UR::kTP_Insert);
    if (!entry) {
        entry = getRoDB()->CreateRecord(getClassNo());
        entry->Set("F_KEY", values[0]);
    }
    if (language1 != 0 && values.size() > 1)
        entry->Set(GetTextFieldName(language1), values[1]);
    if (language2 != 0 && values.size() > 2)
        entry->Set(GetTextFieldName(language2), values[2]);
    entry->Save();
}

void VX::InitPrintModuleDictionary() {
    FR::CDictionary::Init({
        .GetLanguages = [] { return gDB_Dic->GetLanguageNames(); },
        .ExecuteDialog = [] { gDB_Dic->GetLSTForm()->ShowModal(); },
        .Translate = [](QString& text, int language, const QString& key,
                        bool addMissing) { return gDB_Dic->LookupText(text, language, key, addMissing); },
    });
}
