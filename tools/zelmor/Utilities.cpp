#include "tools/zelmor/Utilities.h"

#include "Platform/Exception.h"
#include "RO/ObjectDef.h"

#include <algorithm>

namespace ZLM {
namespace {

std::vector<CObjectDefEntry> Sorted(std::vector<CObjectDefEntry> entries) {
    std::ranges::stable_sort(entries, [](const auto& left, const auto& right) {
        return QString::localeAwareCompare(left.Caption, right.Caption) < 0;
    });
    return entries;
}

} // namespace

QString GetObjectDefCaption(const RO::CObjectDef& def, bool withNames) {
    if (!withNames)
        return def.DisplayLabel;
    QString names = def.MainViewName;
    if (def.TableName != def.MainViewName)
        names += ", " + def.TableName;
    return def.DisplayLabel + "    [" + names + "]";
}

std::vector<CObjectDefEntry> ObjectDefList(const RO::ADatabaseDef& def, bool withNames) {
    std::vector<CObjectDefEntry> entries;
    for (int classNo = 0; classNo < def.getCount(); ++classNo)
        if (const auto* objectDef = def.Find(classNo))
            entries.push_back({GetObjectDefCaption(*objectDef, withNames), classNo});
    return Sorted(std::move(entries));
}

std::vector<CObjectDefEntry> TableList(const RO::ADatabaseDef& def, bool withNames) {
    std::vector<CObjectDefEntry> entries;
    for (const auto* objectDef : def.GetPrioritySequence())
        if (objectDef->Kind == RO::CObjectDef::kOK_Record && !objectDef->IsInternal)
            entries.push_back({GetObjectDefCaption(*objectDef, withNames), objectDef->ClassNo});
    return Sorted(std::move(entries));
}

QString ApplyNamePrefix(const QString& text, const QString& prefix, const QString& defaultName) {
    if (text.isEmpty() || text == "\"")
        return defaultName;
    QString name = text.trimmed();
    if (name.isEmpty())
        throw EConvertError("Ein Feldname aus Leerzeichen allein ist nicht möglich. Bitte geben Sie einen Namen ein.");
    const bool quoted = name.startsWith(u'"');
    if (!name.startsWith(prefix) && !(quoted && name.mid(1).startsWith(prefix)))
        name.insert(quoted ? 1 : 0, prefix);
    if (quoted && (name.size() < 2 || !name.endsWith(u'"')))
        name += u'"';
    return quoted ? name : name.toUpper();
}

} // namespace ZLM
