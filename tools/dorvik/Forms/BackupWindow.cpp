#include "tools/dorvik/Forms/BackupWindow.h"

#include "BTL/Controls/ProgressDLG.h"

namespace DVK {

CBackupWindow::CBackupWindow(TProgressDLG& window, CDatabase& client) : fWindow(window), fClient(client) {
    fWindow.setWindowModality(Qt::ApplicationModal);
    fWindow.SetProgressBar(true);
    fWindow.SetMax(0); // A bar without a maximum shows that work goes on.
    fWindow.SetShowOk(false);
    fWindow.SetShowCancel(fClient.CanCancelBackup());
    fWindow.Start();
    fClient.OnBackupLine = [this](const QString& line) {
        if (const QString step = StepOf(line); !step.isEmpty())
            fWindow.SetText1(step);
    };
    if (fClient.CanCancelBackup())
        fClient.IsCancelled = [this] {
            fWindow.HandleEvents();
            return fWindow.IsCancelled();
        };
}

CBackupWindow::~CBackupWindow() {
    fClient.OnBackupLine = nullptr;
    fClient.IsCancelled = nullptr;
    fWindow.Stop();
}

QString CBackupWindow::StepOf(const QString& line) {
    // Such as "gbak:    writing data for table DEVICE".
    static const QString table = "writing data for table ";
    QString text = line.trimmed();
    if (text.startsWith("gbak:"))
        text = text.mid(5).trimmed();
    if (text.startsWith(table))
        return QString("Die Tabelle %1 wird gesichert ...").arg(text.mid(table.size()).trimmed());
    return {};
}

} // namespace DVK
