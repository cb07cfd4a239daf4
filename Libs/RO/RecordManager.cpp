#include "RO/RecordManager.h"

#include "DB/SqlText.h"
#include "RO/Engine.h"

#include <QSet>
#include <QSysInfo>

namespace RO {
namespace {

/// The main view shows each row of the table once, and the table's columns under their names: a condition on those
/// alone, with nothing but these words besides, leaves the same rows of the table, which the engine reads without
/// compiling the view and the look-ups of its other columns.
bool NamesOnlyTableColumns(const CObjectDef& def, const QString& condition) {
    static const QSet<QString> kOperators{"AND",        "OR",       "NOT",  "IS",     "NULL", "LIKE",  "IN",
                                          "CONTAINING", "STARTING", "WITH", "ESCAPE", "TRUE", "FALSE", "BETWEEN"};
    return std::ranges::all_of(DB::WordsOf(condition), [&](const QString& word) {
        const CFieldDef* field = def.Fields.Find(word);
        const bool isColumn = field && !field->IsViewOnly && !field->IsComputed;
        return kOperators.contains(word) ||
               (isColumn && (field->SqlName() == word || field->SqlName() == DB::QuoteName(word)));
    });
}

enum EStampValue { kUserNo, kUserGroupNo, kUserName, kComputer, kNow };

struct CStamp {
    const char* Field;
    bool OnInsert;
    EStampValue Value;
};

constexpr CStamp kStamps[] = {
    {"RA_INSERT_USER_NO", true, kUserNo},     {"RA_INSERT_TIMESTAMP", true, kNow},
    {"RA_USER_GROUP_NO", true, kUserGroupNo}, {"RL_INS_USER", true, kUserName},
    {"RL_INS_COMPUTER", true, kComputer},     {"RA_UPDATE_USER_NO", false, kUserNo},
    {"RA_UPDATE_TIMESTAMP", false, kNow},     {"RL_UPD_USER", false, kUserName},
    {"RL_UPD_COMPUTER", false, kComputer},
};

Variant ValueOf(EStampValue value, const CAuditInfo& audit) {
    switch (value) {
    case kUserNo:
        return audit.UserNo;
    case kUserGroupNo:
        return audit.UserGroupNo;
    case kUserName:
        return audit.UserName.isEmpty() ? Variant(nullptr) : Variant(audit.UserName);
    case kComputer:
        return QSysInfo::machineHostName();
    case kNow:
        break;
    }
    return TDateTime::Now();
}

} // namespace

ADatabase& AManager::Database() const {
    return fEngine.Database();
}

CRecordManager::CRecordManager(CEngine& engine, const ADatabaseDef& definitions, const CObjectDef& def)
    : AManager(engine, def) {
    Prepare(definitions);
}

CRecordPtr CRecordManager::GetRecord(const CKey& key) {
    return fEngine.ReadRecord(*this, key);
}

CRecordPtr CRecordManager::NewRecord(bool withDefaults) {
    if (Def.KeyGenerator.isEmpty())
        return NewRecord(CKey(), withDefaults);
    const CEngine::COwnWrites ownWrites(fEngine);
    return NewRecord(fEngine.Connection().IncGenerator(Def.KeyGenerator), withDefaults);
}

CRecordPtr CRecordManager::NewRecord(const CKey& key, bool withDefaults) {
    CRecordPtr record = fEngine.MakeRecord(*this);
    if (withDefaults)
        for (const CFieldDef& field : Def.Fields)
            if (const Variant value = DefaultOf(field); !value.IsNull() && field.IsStored())
                record->SetValue_(field.No, value);
    for (std::size_t i = 0; i < std::min(key.size(), Def.KeyFieldNos.size()); ++i)
        record->SetValue_(Def.KeyFieldNos[i], key[i]);
    return record;
}

int CRecordManager::GetRecordCount(const QString& filter, DB::TParams params) {
    QString source = Name;
    if (!filter.trimmed().isEmpty())
        source = (NamesOnlyTableColumns(Def, filter) ? Name : DB::QuoteName(Def.MainViewName)) + " where " + filter;
    auto rows = fEngine.Connection().SelectWith("select count(*) from " + source, params);
    return rows.Next() ? rows[0].ToInt() : 0;
}

void CRecordManager::Prepare(const ADatabaseDef& definitions) {
    CFieldNos fields;
    HasComputedFields = false;
    for (int field = 0; field < Def.TableFieldCount; ++field) {
        fields.push_back(field);
        HasComputedFields |= Def.Fields[field].IsComputed;
    }
    Name = DB::QuoteName(Def.TableName);
    fColumns = NamesOf(fields);
    KeyCondition = Matching(Def.KeyFieldNos, CKey(Def.KeyFieldNos.size(), Variant(0))).Text;
    SelectByKey = Select(KeyCondition);
    KeyOrder = NamesOf(Def.KeyFieldNos) + (Def.Fields[Def.KeyFieldNos.back()].Type == kFT_String ? "" : " + 0");

    fStamps.clear();
    for (int stamp = 0; stamp < std::ssize(kStamps); ++stamp)
        if (const CFieldDef* field = Def.Fields.Find(kStamps[stamp].Field); field && field->IsBookkeeping)
            fStamps.emplace_back(field->No, stamp);

    Referrers.clear();
    Containers.clear();
    for (int classNo = 0; classNo < definitions.getCount(); ++classNo) {
        const CObjectDef* other = definitions.Find(classNo);
        if (other && other->Kind == CObjectDef::kOK_Record) {
            for (const CReferenceDef& reference : other->References)
                if (IsOutgoing(reference) && reference.TargetClassNo == Def.ClassNo)
                    Referrers.push_back({other, &reference});
        } else if (other && other->RecordClassNo == Def.ClassNo) {
            Containers.push_back(other);
        }
    }
}

QString CRecordManager::Select(const QString& condition, const QString& sorting) const {
    const QString sql = "select " + fColumns + " from " + Name + " where " + condition;
    return sorting.isEmpty() ? sql : sql + " order by " + sorting;
}

QString CRecordManager::NamesOf(const CFieldNos& fields) const {
    QStringList names;
    for (const int field : fields) {
        if (field < 0 || field >= std::ssize(Def.Fields))
            throw EListError(QString("Die Tabelle %1 hat kein Feld mit der Nummer %2.").arg(Def.TableName).arg(field));
        names << DB::QuoteName(Def.Fields[field].Name);
    }
    return names.join(", ");
}

CCondition CRecordManager::Matching(const CFieldNos& fields, const CKey& values) const {
    if (fields.size() != values.size())
        throw EListError(QString("Der Suchschlüssel passt nicht zur Tabelle %1.").arg(Def.TableName));
    CCondition condition;
    QStringList terms;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        terms << NamesOf({fields[i]}) + (values[i].IsNull() ? " is null" : " = ?");
        if (!values[i].IsNull())
            condition.Params.push_back(values[i]);
    }
    condition.Text = terms.join(" and ");
    return condition;
}

void CRecordManager::Stamp(bool isNew, const CAuditInfo& audit, const std::function<bool(int)>& isSet,
                           const std::function<void(int, Variant)>& set) const {
    for (const auto& [fieldNo, stamp] : fStamps) {
        const CFieldDef& field = Def.Fields[fieldNo];
        if (kStamps[stamp].OnInsert != isNew || isSet(fieldNo))
            continue;
        const Variant value = ValueOf(kStamps[stamp].Value, audit);
        set(fieldNo, value.IsNull() ? Variant(nullptr) : ToFieldValue(value, field.Type, field.Size));
    }
}

QString CRecordManager::UpdateStamps(const CAuditInfo& audit, const QStringList& alreadySet) const {
    QStringList assignments;
    for (const auto& [fieldNo, stamp] : fStamps) {
        const CFieldDef& field = Def.Fields[fieldNo];
        if (kStamps[stamp].OnInsert || alreadySet.contains(field.Name, Qt::CaseInsensitive))
            continue;
        const Variant value = ValueOf(kStamps[stamp].Value, audit);
        assignments << field.Name + " = " +
                           (kStamps[stamp].Value == kNow ? QString("current_timestamp")
                            : value.IsNull()             ? QString("null")
                                                         : DB::ToLiteral(ToFieldValue(value, field.Type, field.Size)));
    }
    return assignments.join(", ");
}

CKey ValuesOf(const CRow& row, const CFieldNos& fields) {
    CKey values;
    values.reserve(fields.size());
    for (const int field : fields)
        values.push_back(row[field]);
    return values;
}

bool HasNull(const CKey& key) {
    return std::ranges::any_of(key, &Variant::IsNull);
}

bool IsOutgoing(const CReferenceDef& reference) {
    return reference.Kind == CReferenceDef::kRK_Restrict || reference.Kind == CReferenceDef::kRK_Owner ||
           reference.Kind == CReferenceDef::kRK_Loose;
}

const CFieldNos& TargetFieldsOf(const ADatabaseDef& definitions, const CReferenceDef& reference) {
    return reference.TargetFieldNos.empty() ? definitions.getItem(reference.TargetClassNo).KeyFieldNos
                                            : reference.TargetFieldNos;
}

const CFieldNos& OwnerFieldsOf(const CObjectDef& def, const CReferenceDef& reference) {
    return reference.KeyFieldNos.empty() ? def.KeyFieldNos : reference.KeyFieldNos;
}

Variant DefaultOf(const CFieldDef& field) {
    if (field.DefaultsToToday)
        return TDateTime::Today();
    return field.Default.IsNull() ? Variant() : ToFieldValue(field.Default, field.Type, field.Size);
}

} // namespace RO
