#pragma once

#include <QStringList>

#include <optional>

/// A command line is one text without the program's name: `-DB "/a b/VX.fdb" -Quiet -CMD( -Exit )`.
/// A quote inside a quoted value is doubled.
namespace Platform {

/// Keeps the program's arguments, and blanks the secret values in `argv`, which the process list shows to everybody.
/// The application object calls this.
void InitCommandLine(int argc, char** argv);
/// The program's arguments as one text.
QString CommandLine();

/// Rebuilds the text whose quotes the shell has taken. An argument that starts like a switch ("-Name", "-Name=3", or
/// "/Name" where no value is due) stands as it is, and so does a parenthesised group; every other one is quoted.
QString JoinCommandLine(const QStringList& arguments);
/// The arguments that `JoinCommandLine` turns into this line again.
QStringList SplitCommandLine(const QString& line);
QString QuoteValue(const QString& value);

/// Where a switch stands in a line.
struct CSwitch {
    qsizetype Begin = 0;
    /// Behind the name.
    qsizetype NameEnd = 0;
    /// Behind the value, or `NameEnd` when there is none.
    qsizetype End = 0;
    /// Without its delimiters.
    QString Value;
};

/// The first switch of that name, as a whole word and outside quoted values and parenthesised groups. Its value is
/// what follows between `open` and `close`; where these are quotes, a bare word that is no switch counts too.
std::optional<CSwitch> FindSwitch(const QString& line, const QString& name, QChar open = u'"', QChar close = u'"',
                                  Qt::CaseSensitivity sensitivity = Qt::CaseSensitive);
/// The line without its parenthesised groups; parentheses in quoted values stay.
QString RemoveGroups(const QString& line);

/// The line as it may be logged or shown: without the values of "-paramCrypt" and of every switch with "Password"
/// in its name, also inside groups.
QString HideSecrets(const QString& line);

} // namespace Platform
