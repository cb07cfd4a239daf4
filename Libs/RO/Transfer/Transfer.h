#pragma once

#include "BTL/ProgressShowFlags.h"

#include <QFile>
#include <QStringList>

#include <functional>
#include <memory>

namespace BTL {
class CProgressDialog;
}

namespace RO {

class ADatabase;

/// How an import or export has ended. Unless it succeeded, it has changed nothing.
enum EIE_Result : int { kIE_Ok = 0, kIE_Cancelled = -1, kIE_Failed = -2 };

/// What imports and exports share: the progress window, the log and the way they end.
class AIE_Transfer {
public:
    virtual ~AIE_Transfer();

    /// What the last run did, or why it failed.
    const QString& Message() const { return fMessage; }

    /// Told now and then; answering false cancels.
    std::function<bool(int percent)> OnProgress;

protected:
    /// Without a name there is no log.
    AIE_Transfer(ADatabase& database, QString file, const QString& logFile, BTL::CProgressShowFlags flags);

    /// `work` answers its summary, or raises.
    EIE_Result Run(const QString& title, const std::function<QString()>& work);
    /// Raises `EAbort` when the user has cancelled.
    void Progress(qint64 done, qint64 total);
    void Log(const QString& line);

    ADatabase& fDatabase;
    const QString fFile;

private:
    void Begin(const QString& title);

    const BTL::CProgressShowFlags fFlags;
    QFile fLog;
    std::unique_ptr<BTL::CProgressDialog> fProgress;
    QString fMessage;
};

} // namespace RO
