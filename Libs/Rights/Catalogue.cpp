#include "Rights/Catalogue.h"

#include "Model/Database.h"
#include "Rights/Privileges.h"

namespace UR {
namespace {

struct CPrivilege {
    int No;
    const char* Label;
    bool ByDefault;
};

AUrClass ObjectClass(EObjectClass key, const char* name, const char* label, std::initializer_list<CPrivilege> all) {
    CPrivilegeDefs defs;
    for (const auto& privilege : all) {
        while (defs.getCount() < privilege.No)
            defs.Labels << "-";
        defs.Labels << privilege.Label;
        defs.Defaults[privilege.No] = privilege.ByDefault;
    }
    return {key, name, label, false, defs};
}

std::vector<AUrClass> ObjectClasses() {
    return {
        ObjectClass(kOC_Testing, "TESTING", "Prüfen",
                    {{VX::kTSP_UseTesters, "Prüfgeräte verwenden", true},
                     {VX::kTSP_SetTester, "Prüfer ändern", true},
                     {VX::kTSP_ReworkReports, "Prüfberichte nachbearbeiten", true}}),
        ObjectClass(kOC_Options, "OPTIONS", "Optionen",
                    {{VX::kOP_NumberGenerators, "Nummerngeneratoren ändern", false}}),
        ObjectClass(
            kOC_Database, "DATABASE", "Datenbank",
            {{DB::kDBP_SetBranchNo, "Filial-Nr. ändern", false}, {DB::kDBP_ManageUsers, "Benutzer verwalten", false}}),
        ObjectClass(kOC_Dialog, "DIALOG", "Dialoge",
                    {{VX::kDLP_Open, "Ansichtsdialoge öffnen", true},
                     {VX::kDLP_AllFields, "Dialog mit allen Feldern öffnen", true}}),
        ObjectClass(kOC_Script, "SCRIPT", "Skripte", {{VX::kSCP_Edit, "Skripte bearbeiten", false}}),
        ObjectClass(kOC_Replication, "REPLICATION", "Replikation",
                    {{DB::kRPP_SetStatus, "Status ändern", false}, {DB::kRPP_SeeLog, "Log sehen", true}}),
    };
}

std::vector<AUrClass> TableClasses(const RO::ADatabaseDef& dataDef) {
    const CPrivilegeDefs defs{{"Sehen", "Anlegen", "Ändern", "Löschen", "Besitzer", "Importieren", "Exportieren"}};
    std::vector<AUrClass> classes;
    for (const auto* table : dataDef.GetPrioritySequence())
        if (!table->IsInternal)
            classes.push_back({table->ClassNo, table->TableName, table->DisplayLabelPlural, true, defs});
    return classes;
}

} // namespace

int AUrClass::RowClassNo() const {
    return IsTable ? ADB::kUR_Table : ADB::kUR_Object;
}

QString AUrClass::ColumnOf(int privilege) const {
    static const QStringList tableColumns{"VISIBLE", "INSERT", "UPDATE", "DELETE", "OWNER", "IMPORT", "EXPORT"};
    const auto number = QString::number(privilege + 1).rightJustified(2, u'0');
    return "F_PRIVILEGE_" + (IsTable ? tableColumns.value(privilege) : number);
}

std::vector<AUrModule> CreateCatalogue(const RO::ADatabaseDef& dataDef) {
    return {{"GLOBAL", "Allgemein", ObjectClasses()}, {"TABLES", "Tabellen", TableClasses(dataDef)}};
}

} // namespace UR
