#pragma once

#include "Platform/Exception.h"

#include <source_location>

namespace UTL {

enum EXStrings { kXS_InternalError, kXS_IniWriteProtected };

/// The texts that must be at hand even when no translation file is; empty for an unknown id.
QString XMsg(EXStrings id);

/// A broken internal rule, with the place in the source where it was noticed.
class XAssert : public Exception {
public:
    explicit XAssert(const QString& reason, std::source_location where = std::source_location::current());

    const QString& Reason() const { return fReason; }
    const char* SourceFile() const { return fWhere.file_name(); }
    int Line() const { return static_cast<int>(fWhere.line()); }

private:
    QString fReason;
    std::source_location fWhere;
};

/// Reports an internal error and asks whether to raise `XAssert`; after "No" the caller goes on.
/// Without a user it always raises.
void THROW_XAssert(const QString& reason = {}, std::source_location where = std::source_location::current());

/// The same box for a caller that cannot go on: raises whatever the answer.
[[noreturn]] void Fail(const QString& reason = {}, std::source_location where = std::source_location::current());

/// Reports an internal error without ever raising; for destructors.
void ReportAssert(const QString& reason, std::source_location where = std::source_location::current()) noexcept;

/// `THROW_XAssert` unless the condition holds.
inline void Assert(bool condition, const char* reason = "",
                   std::source_location where = std::source_location::current()) {
    if (!condition)
        THROW_XAssert(QString::fromUtf8(reason), where);
}

/// `Fail` unless the condition holds.
inline void Require(bool condition, const char* reason = "",
                    std::source_location where = std::source_location::current()) {
    if (!condition)
        Fail(QString::fromUtf8(reason), where);
}

} // namespace UTL
