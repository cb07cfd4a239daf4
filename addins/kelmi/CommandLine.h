#pragma once

#include "AddIn/Interface/Numbers.h"

#include <QString>

/// The list filter of the command line: `-Liste ("Arbeitsmittel" "2")` opens the device list with device filter 2.
namespace KL {

/// The table dialog of a list name: the first list whose name occurs in it, 0 when none does.
KW::ETableDialog TableDialogOfListName(const QString& listName);

/// Takes the first part between `open` and `close` out of the text, which is left trimmed, and answers it trimmed.
QString TakeQuoted(QString& text, QChar open, QChar close);

/// 1 when the keyword and a bracketed value follow in the line, which is then handled; else 0.
int DoCommandLine(const QString& line);

/// Opens the named list modally with the numbered fixed filter; a list that the program lacks opens nothing.
/// Always 1.
int ShowFilteredList(QString value);

} // namespace KL
