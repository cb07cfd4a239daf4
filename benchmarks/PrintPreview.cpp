#include "AddIn/Host/Service.h"
#include "Base/Forms/Base_DbLST.h"
#include "Base/Modules/DeviceModule.h"
#include "Base/Services/Service.h"
#include "Base/Tables/Base_DB.h"
#include "DB/Query.h"
#include "Platform/Application.h"
#include "Report/Manager.h"
#include "benchmarks/support/Benchmark.h"
#include "benchmarks/support/Program.h"
#include "tests/support/Dialogs.h"

#include <QAbstractScrollArea>
#include <QElapsedTimer>
#include <QSpinBox>

#include <cmath>
#include <cstdio>

namespace {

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

/// Notes when the preview first paints its pages.
class CFirstPaint : public QObject {
public:
    CFirstPaint() { qApp->installEventFilter(this); }
    ~CFirstPaint() override { qApp->removeEventFilter(this); }
    QElapsedTimer Clock;
    double Milliseconds = 0;

private:
    bool eventFilter(QObject* object, QEvent* event) override {
        auto* widget = event->type() == QEvent::Paint ? qobject_cast<QWidget*>(object) : nullptr;
        if (widget && Milliseconds == 0 && qobject_cast<QAbstractScrollArea*>(widget->parentWidget()) &&
            widget->window()->windowTitle().startsWith("Seitenansicht"))
            Milliseconds = Clock.nsecsElapsed() / 1e6;
        return false;
    }
};

/// From the click on "Liste" until the preview has painted its first page, the list's rows not yet read (limit 1 s),
/// against the bare select of the rows of the first page in the list's order.
const Bench::CBenchmark kPreviewFirstPage("preview-first-page", 0, [] {
    using namespace Test;
    Bench::CProgram program;
    Bench::CResult result{.Most = 1'000};
    InDeviceList([&](TBase_DB& devices, FR::AJob& job) {
        QString page;
        double best = HUGE_VAL, warm = 0;
        for (int run = 0; run < 4; ++run) {
            // The list is read anew, as at its first preview, except in the last run, which it knows all its keys for.
            if (run < 3)
                devices.GetLST_DataSet()->Refresh();
            else
                devices.GetLST_DataSet()->FetchRows(INT_MAX);
            CFirstPaint painted;
            InNextDialog([&](Form& window) {
                page = window.Window()->findChild<QSpinBox*>()->text();
                window.Close();
            });
            painted.Clock.start();
            job.PrintReport("Liste", true);
            (run < 3 ? best : warm) = std::min(best, painted.Milliseconds);
        }
        result.Ours = best;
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
        std::fprintf(stderr, "preview-first-page: \"%s\", %lld columns; %.0f ms with the list's keys all read before\n",
                     qPrintable(page), qsizetype(columns.size()), warm);
    });
    return result;
});

/// How much the process grows while the preview shows the first, the last and a middle page of the device list,
/// all 200,200 devices against the first 2,002 of them, in the same program. The list's own keys are fetched before, as
/// a jump to its end fetches them.
const Bench::CBenchmark kPreviewMemory("preview-memory", 1.5, [] {
    using namespace Test;
    Bench::CProgram program;
    Bench::CResult result;
    InDeviceList([&](TBase_DB& devices, FR::AJob& job) {
        TCTL_Query& list = *devices.getIQuery();
        const QString filter = list.getSQL_PrimaryFilter2();
        const auto megabytes = [&](int devices) {
            QString condition = filter;
            if (devices > 0) {
                const QString last =
                    list.Database()
                        ->SelectValue(QString("select max(%1) from (select first %3 %1 from %2 order by %1)")
                                          .arg(list.KeyField, list.getSQL_Table())
                                          .arg(devices))
                        .ToString();
                condition = QString("%1 <= %2").arg(list.KeyField, last);
            }
            list.setSQL_PrimaryFilter2(condition);
            list.Refresh();
            list.FetchRows(INT_MAX);
            return Bench::PeakMegabytes([&] {
                InNextDialog([&](Form& window) {
                    window.Window()->grab();
                    window.Press("Letzte Seite");
                    window.Window()->grab();
                    auto* page = window.Window()->findChild<QSpinBox*>();
                    page->setValue(page->maximum() / 2);
                    window.Window()->grab();
                    std::fprintf(stderr, "preview-memory: %d rows, %s\n", list.FetchRows(INT_MAX),
                                 qPrintable(page->text()));
                    window.Close();
                });
                job.PrintReport("Liste", true);
            });
        };
        // The whole list comes first, so that what the embedded engine's caches in the process take as they fill counts
        // against ours; a second preview of the whole list shows what the preview itself keeps.
        result.Ours = megabytes(0);
        result.Floor = megabytes(2'002);
        const double tenth = megabytes(20'020);
        const double again = megabytes(0);
        std::fprintf(stderr, "preview-memory: %.1f MB for 2,002 rows, %.1f for 20,020, %.1f for 200,200, %.1f again\n",
                     result.Floor, tenth, result.Ours, again);
    });
    return result;
});

} // namespace
