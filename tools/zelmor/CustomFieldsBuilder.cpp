#include "tools/zelmor/CustomFieldsBuilder.h"

#include "DB/Database.h"
#include "Data/MemTable.h"
#include "RO/CustomDefs.h"
#include "RO/Database.h"
#include "tools/zelmor/Databases.h"

namespace ZLM {
namespace {

constexpr int kMaxNameBytes = 31;

[[noreturn]] void Refuse(const QString& typed) {
    throw EDatabaseError(QString("„%1“ ist als Feldname nicht möglich. Bitte geben Sie einen Namen aus Buchstaben, "
                                 "Ziffern und „_“ ein, oder einen Namen in doppelten Anführungszeichen; er darf "
                                 "höchstens %2 Bytes lang sein.")
                             .arg(typed)
                             .arg(kMaxNameBytes),
                         "FieldName");
}

} // namespace

QString CheckedCustomName(const QString& typed) {
    if (DB::IsIdentifier(typed))
        return typed.toUpper();
    if (typed.size() < 3 || !typed.startsWith(u'"') || !typed.endsWith(u'"'))
        Refuse(typed);
    const QString inner = typed.mid(1, typed.size() - 2);
    // Inside, a quote stands only doubled.
    if (QString(inner).remove("\"\"").contains(u'"'))
        Refuse(typed);
    QString name = QString(inner).replace("\"\"", "\"");
    if (name.trimmed().isEmpty() || name.toUtf8().size() > kMaxNameBytes)
        Refuse(typed);
    return name;
}

CCustomFieldsBuilder::CCustomFieldsBuilder(RO::ADatabase& database, int classNo, TMemTable& fieldDefs)
    : fDatabase(database), fClassNo(classNo), fFieldDefs(fieldDefs) {}

bool CCustomFieldsBuilder::Execute() {
    if (fFieldDefs.ChangeCount() == 0)
        return false;
    CheckNoConsoleTransaction(fDatabase.Connection(), "Felder anlegen, ändern oder löschen");
    std::vector<RO::CCustomField> wanted;
    fFieldDefs.ShowDeleted(false);
    for (int row = 0; row < fFieldDefs.RecordCount(); ++row) {
        fFieldDefs.MoveTo(row);
        wanted.push_back({.OldName = fFieldDefs.FieldByName("OldName")->AsString(),
                          .Name = CheckedCustomName(fFieldDefs.FieldByName("FieldName")->AsString()),
                          .Type = EFieldType(fFieldDefs.FieldByName("FieldType")->AsInteger()),
                          .Size = fFieldDefs.FieldByName("Size")->AsInteger()});
    }
    bool changed;
    try {
        changed = RO::ChangeCustomFields(fDatabase.Connection(), fDatabase.Def(), fClassNo, wanted);
    } catch (const DB::XDatabase& error) {
        throw Exception(
            QString("Die Datenbank lehnt die Änderung der Felder ab; die Tabelle, ihre Sicht und ihre Daten "
                    "bleiben, wie sie waren. Bitte ändern Sie Typ oder Namen so, dass die Datenbank sie "
                    "annimmt, oder brechen Sie ab.\n\n%1")
                .arg(error.Message()));
    }
    if (changed)
        fDatabase.CheckDatabaseFormat();
    return true;
}

} // namespace ZLM
