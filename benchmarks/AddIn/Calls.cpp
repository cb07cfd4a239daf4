#include "AddIn/Host/AddInManager.h"
#include "Data/MemTable.h"
#include "benchmarks/support/Benchmark.h"
#include "tests/probe/Driver.h"

namespace {

constexpr int kReads = 200'000;

/// Reads a field of the current row across the add-in interface, against the same read inside the host.
const Bench::CBenchmark kAddInCall("addin-call", 2.0, [] {
    Test::LoadProbes();
    TMemTable table;
    table.AddField("NAME", kFT_String, 40);
    table.AppendRecord({QString("Prüfgerät")});

    const QVariantMap values{{"dataSet", QVariant::fromValue(static_cast<TDataSet*>(&table))}, {"count", kReads}};
    const auto acrossTheInterface = [&] { Test::RunScenario("ReadAFieldOften", values); };
    qsizetype length = 0;
    const auto insideTheHost = [&] {
        for (int read = 0; read < kReads; ++read)
            length += table.FieldByName("NAME")->AsString().size();
    };
    const Bench::CResult result{.Ours = Bench::Milliseconds(acrossTheInterface),
                                .Floor = Bench::Milliseconds(insideTheHost)};
    KW::CAddInManager::FreeAddIns();
    return result;
});

} // namespace
