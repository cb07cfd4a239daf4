#include "Base/Forms/Base_DbLST.h"
#include "Base/Modules/DeviceModule.h"
#include "Base/Services/Service.h"
#include "Base/Tables/Base_DB.h"
#include "DB/Query.h"
#include "Platform/Application.h"
#include "Report/Manager.h"
#include "benchmarks/support/Benchmark.h"
#include "benchmarks/support/LargeDatabase.h"
#include "tests/support/Dialogs.h"
#include "tests/support/MainProgram.h"

#include <QElapsedTimer>
#include <QSpinBox>

#include <cstdio>

namespace {

/// The main program on a large database.
class CProgram : public Test::CProgramTest {
public:
    explicit CProgram(Bench::CSize size) {
        Bench::UseLargeDatabase(*this, size);
        if (!StartProgram())
            throw std::runtime_error("The program has not started.");
    }
    ~CProgram() override { TearDown(); }

    void TestBody() override {}
};

/// Runs `work` in the device list, with its job of "Liste".
void InDeviceList(const std::function<void(TBase_DB& devices, FR::AJob& job)>& work) {
    using namespace Test;
    InNextDialog([&](Form& list) {
        TBase_DB& devices = *KW::AService::GetService()->GetDB(KW::kTD_Device);
        FR::AJob* job = devices.GetLSTForm()->ReportManager()->GetJobW("Liste");
        if (!job)
            throw std::runtime_error("The device list has no report \"Liste\".");
        work(devices, *job);
        list.Close();
    });
    VX::AService::GetService()->DeviceModule().ExecDialog(VX::kMD_Devices, nullptr);
}

/// From the click on "Liste" until the preview has painted its first page, against the bare select of the rows of
/// the first page in the list's order.
const Bench::CBenchmark kPreviewFirstPage("preview-first-page", 1.0, [] {
    using namespace Test;
    CProgram program(Bench::kLarge);
    Bench::CResult result;
    InDeviceList([&](TBase_DB& devices, FR::AJob& job) {
        QString page;
        const auto preview = [&] {
            InNextDialog([&](Form& window) {
                window.Window()->grab();
                page = window.Window()->findChild<QSpinBox*>()->text();
                window.Close();
            });
            job.PrintReport("Liste", true);
        };
        result.Ours = Bench::Milliseconds(preview, 3);
        const TCTL_Query& list = *devices.getIQuery();
        QStringList columns;
        for (const TField* field : job.Columns()) {
            if (field->Kind != kFK_Calculated)
                columns << field->FieldName;
        }
        // The rows of the first page, which holds fewer than a hundred.
        const QString select = QString("select first 100 %1 from %2 order by %3")
                                   .arg(columns.join(", "), list.GetSelectParts().From, list.GetSorting());
        result.Floor = Bench::Milliseconds([&] {
            for (auto cursor = list.Database()->Select(select); cursor.Next();)
                for (int column = 0; column < columns.size(); ++column)
                    cursor[column].ToString();
        });
        std::fprintf(stderr, "preview-first-page: %s, %lld columns\n", qPrintable(page), qsizetype(columns.size()));
    });
    return result;
});

/// How much the process grows while the preview shows the first, a middle and the last page of the device list.
/// The list's own keys are fetched before, as a jump to its end fetches them.
double PreviewMegabytes(Bench::CSize size) {
    using namespace Test;
    CProgram program(size);
    double megabytes = 0;
    InDeviceList([&](TBase_DB& devices, FR::AJob& job) {
        devices.GetLST_DataSet()->FetchRows(INT_MAX);
        megabytes = Bench::PeakMegabytes([&] {
            InNextDialog([&](Form& window) {
                window.Window()->grab();
                window.Press("Letzte Seite");
                window.Window()->grab();
                auto* page = window.Window()->findChild<QSpinBox*>();
                page->setValue(page->maximum() / 2);
                window.Window()->grab();
                std::fprintf(stderr, "preview-memory: %d devices, %s\n", size.Devices, qPrintable(page->text()));
                window.Close();
            });
            job.PrintReport("Liste", true);
        });
    });
    return megabytes;
}

const Bench::CBenchmark kPreviewMemory("preview-memory", 1.5, [] {
    const double small = PreviewMegabytes(Bench::kSmall);
    return Bench::CResult{.Ours = PreviewMegabytes(Bench::kLarge), .Floor = small};
});

} // namespace
