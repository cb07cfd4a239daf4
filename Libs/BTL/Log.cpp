#include "BTL/Log.h"

#include "Platform/Files.h"
#include "Platform/Format.h"

#include <QFile>

#include <mutex>

namespace UTL {
namespace {

std::mutex logMutex;
QString logFile;

} // namespace

void set_log_file(const QString& path) {
    const std::scoped_lock lock(logMutex);
    logFile = path;
}

void Log(const QString& text) {
    const std::scoped_lock lock(logMutex);
    QFile file(logFile);
    if (!logFile.isEmpty() && Platform::OpenLog(file, Platform::ELogMode::Append))
        file.write((Platform::DateTimeToStr(TDateTime::Now()) + '\t' + text + '\n').toUtf8());
}

} // namespace UTL
