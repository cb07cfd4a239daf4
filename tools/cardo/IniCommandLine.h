#pragma once

#include <QString>

/// Writes the entry that the command line gives:
///
///     -file(path, section) -param(key,value) -paramCrypt(key,value)
///
/// Without a section the file is one of plain "key = value" lines. False when the line is empty or "-file" names no
/// path, so that the user has to be asked. A failed write raises.
bool ApplyIniCommandLine(const QString& commandLine);
