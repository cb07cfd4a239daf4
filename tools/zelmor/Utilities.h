#pragma once

#include <QString>

#include <vector>

namespace RO {
class ADatabaseDef;
struct CObjectDef;
} // namespace RO

/// How the tool's lists name the object definitions of the object-relational engine.
namespace ZLM {

/// The display label; with names, followed by the main view and, where it differs, the table in brackets.
QString GetObjectDefCaption(const RO::CObjectDef& def, bool withNames);

/// Entries of captions with their class numbers, for a list box or a combo box.
struct CObjectDefEntry {
    QString Caption;
    int ClassNo;
};
/// Every object definition, sorted by caption; two with the same caption are both listed.
std::vector<CObjectDefEntry> ObjectDefList(const RO::ADatabaseDef& def, bool withNames);
/// Only the tables that a user works with: records, not sets or lists, and not the program's own bookkeeping.
std::vector<CObjectDefEntry> TableList(const RO::ADatabaseDef& def, bool withNames);

/// A typed column name in the form that the custom-field list takes: empty or a lone quote give the default;
/// otherwise the trimmed text gets the prefix (behind an opening quote), a closing quote where it opens with one,
/// and an unquoted name is upper-cased. A text of blanks alone raises `EConvertError`.
QString ApplyNamePrefix(const QString& text, const QString& prefix, const QString& defaultName);

} // namespace ZLM
