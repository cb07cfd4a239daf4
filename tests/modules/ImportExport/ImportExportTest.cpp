#include "Base/Services/Service.h"
#include "Base/Tables/Base_DB.h"
#include "VXRO/Classes.h"
#include "modules/ImportExport/Module.h"
#include "tests/support/MainProgram.h"
#include "tests/support/Test.h"
#include "vx/Shell/Modules.h"

namespace {

class ImportExport : public CProgramTest {
protected:
    /// Runs the transfer that the choice names, with this file.
    void Transfer(const QString& choice, const QString& command) {
        InNextDialog([=, this](Form& dialog) {
            dialog.Check(choice);
            dialog.Screenshot("IE_StdTransfer");
            InNextDialog([=, this](Form& transfer) {
                EXPECT_FALSE(dialog.Window()->isVisible());
                transfer.Type("Datei", File);
                transfer.Press(command);
            });
            dialog.Press("Weiter");
        });
        VX::AService::GetService()->ExecImportExportDialog3();
    }

    const QString File = TempPath("alles.xml");
};

TEST_F(ImportExport, IsAStubOfTheRegistryThatServesNoTable) {
    VX::CModules& modules = VX::CModules::GetModules();
    EXPECT_EQ(modules.ImportExport.getName(), "IE_AM");
    for (const int classNo :
         std::initializer_list<int>{VXRO::kDevice, VXRO::kEI_Facility, VXRO::kEmpFormReport, VXRO::kCustomer, -5})
        modules.GetDB(classNo);
    EXPECT_FALSE(modules.ImportExport.IsLoaded());
    EXPECT_EQ(modules.GetDialogModule(IE::kMD_StdTransfer), nullptr);
}

TEST_F(ImportExport, ItsDialogExportsAndImportsAllData) {
    GivenDevice("1", {{"CUST_ID", GivenCustomer("ACME")}});
    Transfer("Alle Daten in eine Datei exportieren", "Exportieren");
    Connection.Execute("delete from DEVICE");
    Connection.Execute("delete from CUSTOMER where F_ACRONYM = 'ACME'");

    // Giving up a transfer leads back to the choice.
    InNextDialog([](Form& dialog) {
        dialog.Check("Katalog exportieren: Hersteller, Typen, Prüfvorschriften und Vorlagen");
        InNextDialog([](Form& transfer) {
            EXPECT_THAT(transfer.Text("fL_Info").toStdString(), HasSubstr("11 Tabellen"));
            transfer.Press("Abbrechen");
        });
        dialog.Press("Weiter");
        EXPECT_TRUE(dialog.Window()->isVisible());
        dialog.Press("Abbrechen");
    });
    VX::AService::GetService()->ExecImportExportDialog3();
    EXPECT_EQ(Count("DEVICE"), 0);

    Transfer("Daten aus einer Datei importieren", "Importieren");
    EXPECT_EQ(Count("DEVICE join CUSTOMER on CUSTOMER.CUST_ID = DEVICE.CUST_ID where F_ACRONYM = 'ACME'"), 1);
    EXPECT_THAT(Messages(), ElementsAre(HasSubstr("Export ist abgeschlossen"), HasSubstr("neu")));
}

} // namespace
