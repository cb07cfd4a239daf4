#pragma once

#include "BTL/Stream.h"

namespace AWU {

/// The add-in's own log file. It begins with the versions of the host and the add-in.
class CFileLogStream : public BTL::CFileStream {
public:
    /// By default the file starts afresh; with `Append` in the mode it is continued. Always a log
    /// (`Platform::OpenLog`).
    explicit CFileLogStream(OpenMode mode = WriteOnly | Truncate);

    /// Writes no line end of its own; those in the text become "\n".
    void Write(QString text);
    void EndLine();
    /// A line of `count` characters; nothing for 0.
    void WriteChars(char character, unsigned count);
    void WriteHead();
    void WriteSeparator();
    void WriteSystemInfo();
};

} // namespace AWU
