#include "RO/Transfer/Transfer.h"

#include "BTL/Controls/CTL_Label.h"
#include "BTL/Controls/ProgressDialog.h"
#include "Platform/Exception.h"
#include "Platform/Files.h"
#include "Platform/MessageBox.h"

#include <QDateTime>
#include <QFileInfo>

namespace RO {

AIE_Transfer::AIE_Transfer(ADatabase& database, QString file, const QString& logFile, BTL::CProgressShowFlags flags)
    : fDatabase(database), fFile(std::move(file)), fFlags(flags), fLog(logFile) {}

AIE_Transfer::~AIE_Transfer() = default;

EIE_Result AIE_Transfer::Run(const QString& title, const std::function<QString()>& work) {
    EIE_Result result = kIE_Ok;
    try {
        Begin(title);
        fMessage = work();
    } catch (const EAbort&) {
        result = kIE_Cancelled;
        fMessage = QString("Der %1 wurde abgebrochen. Es wurde nichts geändert.").arg(title);
    } catch (const std::exception& error) {
        result = kIE_Failed;
        fMessage =
            QString("Der %1 ist fehlgeschlagen. Es wurde nichts geändert.\n%2").arg(title, Platform::MessageOf(error));
    }
    fProgress.reset();
    Log(fMessage);
    fLog.close();

    if (result == kIE_Ok && fFlags.ShowResult)
        Platform::ShowInformation(fMessage);
    if (result == kIE_Failed && fFlags.ShowErrors)
        Platform::ShowError(fMessage);
    return result;
}

void AIE_Transfer::Begin(const QString& title) {
    if (const QString logFile = fLog.fileName(); !logFile.isEmpty()) {
        const QFileInfo log(logFile), file(fFile);
        if (log.exists() ? log == file : log.absoluteFilePath() == file.absoluteFilePath())
            throw EFileError("Bitte wählen Sie für das Protokoll eine eigene Datei.");
        if (!Platform::OpenLog(fLog, Platform::ELogMode::Append))
            throw EFileError(QString("Das Protokoll „%1“ kann nicht geschrieben werden.").arg(logFile));
    }
    Log(QString("%1 %2: %3").arg(QDateTime::currentDateTime().toString("dd.MM.yyyy HH:mm:ss"), title, fFile));

    if (fFlags.ShowProgress) {
        fProgress = std::make_unique<BTL::CProgressDialog>();
        fProgress->Form().Label1().SetTextHasAttributes(false);
        fProgress->Prepare(100, true, fFlags.AllowCancel, title, QFileInfo(fFile).fileName());
        fProgress->Start();
    }
}

void AIE_Transfer::Progress(qint64 done, qint64 total) {
    const int percent = total > 0 ? int(std::min(done, total) * 100 / total) : 0;
    if (fProgress)
        fProgress->setPosition(percent);
    if (OnProgress && !OnProgress(percent))
        throw EAbort();
}

void AIE_Transfer::Log(const QString& line) {
    if (fLog.isOpen())
        fLog.write(line.toUtf8() + '\n');
}

} // namespace RO
