#include "BTL/Controls/ProgressDialog.h"
#include "benchmarks/support/Benchmark.h"

#include <QProgressBar>

namespace {

constexpr int kSteps = 100'000;

void StepWindow() {
    BTL::CProgressDialog progress;
    progress.Prepare(kSteps, false, true, "Lauf", "Geräte werden geprüft", "...");
    progress.Start();
    for (int i = 0; i < kSteps && !progress.getUserCancel(); ++i) {
        progress.setText2(QString::number(i));
        progress.IncPosition();
    }
}

void StepBareBar() {
    QProgressBar bar;
    bar.setMaximum(kSteps);
    bar.show();
    for (int i = 0; i < kSteps; ++i) {
        bar.setValue(i);
        QCoreApplication::processEvents();
    }
}

const Bench::CBenchmark kProgressSteps("progress-steps", 3.0, [] {
    return Bench::CResult{.Ours = Bench::Milliseconds(StepWindow), .Floor = Bench::Milliseconds(StepBareBar)};
});

} // namespace
