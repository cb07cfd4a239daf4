#pragma once

#include <QStringList>

#include <vector>

// Reading SQL text as far as is needed to tell code from literals, quoted names and comments.
namespace DB {

/// One statement of a script, and the line where it begins.
struct CScriptStatement {
    QString Text;
    int Line;
};

/// Splits at ";" or at what SET TERM says; the SET TERM statements themselves are left out.
std::vector<CScriptStatement> SplitScript(const QString& script);

/// The positions of the "?" marks.
std::vector<qsizetype> FindParameterMarks(const QString& sql);

/// The position of a keyword outside all brackets, or -1.
qsizetype FindKeyword(const QString& sql, QStringView keyword);

/// The first word, in capitals.
QString FirstKeyword(const QString& sql);
bool ChangesMetadata(const QString& sql);

/// The statement with stars in place of the texts that it holds.
QString MaskLiterals(const QString& sql);

/// The words outside literals and comments, names and keywords alike: those in double quotes as they stand, the others
/// in capitals. Numbers are no words.
QStringList WordsOf(const QString& sql);

} // namespace DB
