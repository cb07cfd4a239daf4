#include "Base/Modules/DeviceModule.h"
#include "Base/Services/Service.h"
#include "Platform/Application.h"
#include "benchmarks/support/Benchmark.h"
#include "benchmarks/support/Program.h"
#include "tests/support/Dialogs.h"

#include <QComboBox>
#include <QElapsedTimer>

#include <cstdio>

namespace {

/// From the command "Einweisung durchführen" of the device-type list until its dialog shows, with the 20,005
/// customers of the large database in its box, against the bare selects of what its three boxes offer, each text
/// added to a box.
const Bench::CBenchmark kInstructionOpen("instruction-open", 3.0, [] {
    using namespace Test;
    Bench::CProgram program({.AddIns = {"Pelvo"}});
    Bench::CResult result;
    TUDAC_Database& connection = program.Connection;
    int customers = 0;
    InNextDialog([&](Form& list) {
        list.SelectRow("Typ 1");
        QElapsedTimer clock;
        const auto open = [&] {
            InNextDialog([&](Form& dialog) {
                const double shown = clock.nsecsElapsed() / 1e6;
                customers = dialog.Find<QComboBox>("fcxCB_CUST")->count() - 1;
                dialog.Key("Esc");
                result.Ours = result.Ours == 0 ? shown : std::min(result.Ours, shown);
            });
            clock.start();
            list.Menu("Einweisung durchführen");
        };
        for (int run = 0; run < 3; ++run)
            open();
        list.Close();
    });
    VX::AService::GetService()->DeviceModule().ExecDialog(VX::kMD_DevTypes, nullptr);
    if (customers != 20'005)
        throw std::runtime_error("The dialog does not offer the customers.");
    std::fprintf(stderr, "instruction-open: %d customers offered\n", customers);

    result.Floor = Bench::Milliseconds(
        [&] {
            for (const char* sql : {"select F_ACRONYM from CUSTOMER where CUST_ID <> -1 order by CUST_ID",
                                    "select F_DSGN from LU_EMP_INSTRUCTION_KIND where K_ID <> -1 order by K_ID",
                                    "select F_ACRONYM from MANUFACTURER where MANUFACTURER_ID <> -1 order by "
                                    "MANUFACTURER_ID"}) {
                QComboBox box;
                for (auto rows = connection.Select(sql); rows.Next();)
                    box.addItem(rows[0].ToString());
            }
        },
        3);
    return result;
});

} // namespace
