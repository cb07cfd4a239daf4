#pragma once

#include <QStringList>

#include <optional>

/// Starting other programs. Arguments are passed as a list; no shell ever reads them.
namespace Platform {

/// A value that a program hands to one it starts in the environment of that one alone: the process list shows no
/// environment, and no other user can read it.
struct CHandedSecret {
    QString Variable;
    QString Value;
};

/// Starts a program and does not wait for it. Raises `Exception`, with the reason, when it cannot be started.
void StartProgram(const QString& program, const QStringList& arguments = {}, const QString& workingFolder = {},
                  const QList<CHandedSecret>& secrets = {});

/// The secret that the starting program handed over in this variable. The first call takes it out of the
/// environment, so that no program started later inherits it, and blanks its text in the environment that the system
/// shows of the running program; each call answers the same.
std::optional<QString> TakeHandedSecret(const QString& variable);

/// Opens a file, a folder or a link (such as "https:" or "mailto:") with the desktop's opener. Raises `Exception`
/// when the file is missing, there is no user or no opener, or the opener fails at once.
void OpenDocument(const QString& pathOrLink);

/// From now on, whoever reads the standard input finds its end.
void EndStandardInput();

/// Ends the process with the code, once everything it leaves behind is written and closed: what is still waiting in
/// the standard output and error goes out, and the process ends without running the destructors of static objects
/// and the ends of its libraries, which hold nothing but memory by then. A build that checks memory ends as ever.
[[noreturn]] void EndProcess(int code);

/// For its lifetime, what this process writes to its standard output goes nowhere: a library that talks to a
/// terminal of its own accord must not put its words into the log of a script.
class CMutedStandardOutput {
public:
    CMutedStandardOutput();
    ~CMutedStandardOutput();
    CMutedStandardOutput(const CMutedStandardOutput&) = delete;
    CMutedStandardOutput& operator=(const CMutedStandardOutput&) = delete;

private:
    /// The standard output as it was; -1 when it could not be kept, and is left as it is.
    int fKept = -1;
};

} // namespace Platform
