#include "AddIn/Framework/Stream.h"

#include "AddIn/Framework/AddIn.h"

#include <memory>

namespace AW {

CLogStream::CLogStream() : CVclOutStream(AAddIn::Get().GetLogFileName(), Platform::ELogMode::Append) {}

CLogStream& GetLogStream() {
    static std::unique_ptr<CLogStream> log;
    if (!log)
        log = std::make_unique<CLogStream>();
    return *log;
}

} // namespace AW
