#include "AddIn/Framework/Utility/FileLogStream.h"

#include "AddIn/Framework/Utility/AddIn.h"
#include "Platform/Application.h"

namespace AWU {

// Unbuffered, so that a support package and a crash find every line in the file.
CFileLogStream::CFileLogStream(OpenMode mode)
    : CFileStream(AAddIn::GetOwnLogFileName(),
                  mode.testFlag(Append) ? Platform::ELogMode::Append : Platform::ELogMode::Empty) {
    WriteHead();
}

void CFileLogStream::Write(QString text) {
    WriteText(text.replace("\r\n", "\n"));
}

void CFileLogStream::EndLine() {
    WriteText("\r\n");
}

void CFileLogStream::WriteChars(char character, unsigned count) {
    if (count == 0)
        return;
    WriteText(QString(count, QLatin1Char(character)));
    EndLine();
}

void CFileLogStream::WriteHead() {
    WriteSeparator();
    WriteSystemInfo();
    WriteSeparator();
}

void CFileLogStream::WriteSeparator() {
    WriteChars('H', 64);
}

void CFileLogStream::WriteSystemInfo() {
    if (AAddIn* addIn = AAddIn::Find()) {
        Write("\tKernel:\t" + AAddIn::GetAppTitle() + " / v" + AAddIn::GetAppVersionNo());
        EndLine();
        Write("\tAddIn:\t\t" + addIn->GetPlainAddInName() + " / v" + addIn->GetFileVersion());
    } else {
        Write("\tApplication:\t" + Platform::ExeName());
    }
    EndLine();
}

} // namespace AWU
