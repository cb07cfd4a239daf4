#pragma once

#include "AddIn/Host/ModuleAddIn.h"
#include "benchmarks/support/LargeDatabase.h"
#include "tests/support/MainProgram.h"

#include <functional>
#include <memory>
#include <optional>

namespace Bench {

/// How `CProgram` starts.
struct CProgramStart {
    /// The database that it works on; none keeps the empty one of the installation.
    std::optional<CSize> Size = kLarge;
    /// The shipped add-ins that it loads, such as "Quenta".
    QStringList AddIns;
    /// What the start is to find, such as an add-in's settings.
    std::function<void()> Before;
    /// A module linked into the benchmark and its library's name, connected once the program runs, as the host
    /// connects the library's.
    P_RU::TCreateModule* Module = nullptr;
    QString ModuleLibrary;
};

/// The main program, started as the tests start it, in the benchmark's process.
class CProgram : public Test::CProgramTest {
public:
    explicit CProgram(const CProgramStart& start = {});
    ~CProgram() override;

    void TestBody() override {}

private:
    std::unique_ptr<KW::CAddIn> fModule;
};

} // namespace Bench
