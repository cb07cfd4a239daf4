#include "DB/Filter/FilterManager.h"

#include "BTL/Cursor.h"
#include "BTL/Folders.h"
#include "BTL/IniFile.h"
#include "DB/Filter/Condition.h"
#include "DB/Filter/FilterDialog.h"
#include "DB/Filter/NamedFilterDialog.h"
#include "DB/Query.h"
#include "Data/MemTable.h"

#include <QDir>
#include <QScopedValueRollback>
#include <QUrl>

namespace DB {

namespace {

constexpr char kFileSuffix[] = ".ini";

/// Keeps any text whole in a line of an ini file or in a file name.
QString Encode(const QString& text) {
    return QString::fromLatin1(QUrl::toPercentEncoding(text, {}, "."));
}

QString Decode(const QString& text) {
    return QUrl::fromPercentEncoding(text.toUtf8());
}

QString SectionOf(size_t index) {
    return "Expression" + QString::number(index + 1);
}

/// The list's primary filter and a condition of its expressions.
QString WithPrimary(const QString& primary, const QString& condition) {
    QStringList parts;
    if (!primary.trimmed().isEmpty())
        parts << '(' + primary + ')';
    if (!condition.isEmpty())
        parts << condition;
    return parts.join(" and ");
}

} // namespace

CFilterManager::CFilterManager(TCTL_Query* query, const QString& storageName, QObject* owner)
    : QObject(owner), fQuery(query), fStorageName(storageName) {}

CFilterManager::CFilterManager(TMemTable* table, const QString& storageName, QObject* owner)
    : QObject(owner), fTable(table), fStorageName(storageName) {}

CFilterManager::~CFilterManager() = default;

TCTL_Query* CFilterManager::Query() const {
    return fQuery;
}

const CFilterColumns& CFilterManager::Columns() const {
    if (!fColumns)
        fColumns = fTable ? std::make_unique<CFilterColumns>(static_cast<TDataSet&>(*fTable))
                          : std::make_unique<CFilterColumns>(*fQuery);
    return *fColumns;
}

const std::vector<CFilterExpression>& CFilterManager::Expressions() const {
    return fExpressions;
}

CFilterExpression& CFilterManager::ExpressionAt(int index) {
    if (index < 0 || index >= std::ssize(fExpressions))
        throw EListError(QString("Der Filter hat keine Bedingung mit dem Index %1.").arg(index));
    return fExpressions[index];
}

void CFilterManager::AddExpression(const CFilterExpression& expression) {
    ToCondition(expression, Columns()); // Raises when it does not fit.
    fExpressions.push_back(expression);
    fName.clear();
}

void CFilterManager::DropExpression(int index) {
    if (index == -1 && IsEmpty())
        return;
    const CFilterExpression& dropped = index == -1 ? fExpressions.back() : ExpressionAt(index);
    const size_t position = &dropped - fExpressions.data();
    // Without its closing OR, the last alternative that is left would narrow the others.
    if (position > 0 && position + 1 == AlternativesEnd(fExpressions))
        fExpressions[position - 1].Join = "OR";
    fExpressions.erase(fExpressions.begin() + position);
    fName.clear();
}

void CFilterManager::ClearExpressions() {
    fExpressions.clear();
    fName.clear();
}

void CFilterManager::SetTag(int index, int tag) {
    ExpressionAt(index).Tag = tag;
}

bool CFilterManager::IsEmpty() const {
    return fExpressions.empty();
}

QString CFilterManager::GetPrimaryFilter() const {
    return fPrimaryFilter;
}

void CFilterManager::SetPrimaryFilter(const QString& condition, bool apply) {
    QScopedValueRollback primary(fPrimaryFilter, condition);
    if (apply)
        ApplyFilter();
    primary.commit();
}

void CFilterManager::ClearPrimaryFilter(bool apply) {
    SetPrimaryFilter({}, apply);
}

QString CFilterManager::GetCondition() const {
    return IsEmpty() ? QString() : '(' + ToCondition(fExpressions, Columns()) + ')';
}

QString CFilterManager::WholeCondition() const {
    return WithPrimary(fPrimaryFilter, GetCondition());
}

QString CFilterManager::GetDisplayText() const {
    return IsEmpty() ? QString() : ToDisplayText(fExpressions, Columns());
}

void CFilterManager::ApplyToTable() {
    if (!fPrimaryFilter.isEmpty())
        throw EDatabaseError("Eine Tabelle im Speicher nimmt keinen SQL-Filter.");
    if (fTable->IsActive())
        PostTable(fTable);
    if (IsEmpty()) {
        fTable->SetFilter(nullptr);
    } else {
        const CFilterColumns columns(static_cast<TDataSet&>(*fTable));
        (void)ToCondition(fExpressions, columns); // Raises before the rows change.
        fTable->SetFilter([columns, expressions = fExpressions, table = fTable](const CRow& row) {
            return Matches(expressions, columns, *table, row);
        });
    }
}

void CFilterManager::ApplyFilter(bool refresh) {
    if (fTable) {
        ApplyToTable(); // The table holds all its rows: they are judged again at once.
        if (!fNotifying) {
            const QScopedValueRollback notifying(fNotifying, true);
            Q_EMIT FilterChanged();
        }
        return;
    }
    const QString condition = WholeCondition();
    if (!condition.isEmpty()) // A closed query would show the fault only when somebody else opens it.
        fQuery->Database()->Describe("select 1 from " + fQuery->GetSelectParts().From + " where " + condition);

    refresh = refresh && fQuery->IsActive();
    if (refresh)
        PostTable(fQuery);
    const QString previous = fQuery->getSQL_ListFilter();
    fQuery->setSQL_ListFilter(condition, [primary = fPrimaryFilter, expressions = fExpressions,
                                          columns = std::make_shared<CFilterColumns>(Columns())] {
        return WithPrimary(primary,
                           expressions.empty() ? QString() : '(' + ToRunCondition(expressions, *columns) + ')');
    });
    try {
        BTL::CHourGlassCursor wait(refresh);
        if (refresh)
            fQuery->Refresh();
    } catch (const EDatabaseError&) {
        fQuery->setSQL_ListFilter(previous);
        fQuery->IsActive() ? fQuery->Refresh() : fQuery->Open();
        throw;
    }

    if (!fNotifying) {
        const QScopedValueRollback notifying(fNotifying, true);
        Q_EMIT FilterChanged();
    }
}

void CFilterManager::ClearFilter(bool refresh) {
    ClearExpressions();
    ApplyFilter(refresh);
}

void CFilterManager::Refresh(const Variant& at) {
    if (fTable || WholeCondition() != fQuery->getSQL_ListFilter())
        ApplyFilter();
    else if (!at.IsNull() && fQuery->IsActive())
        fQuery->RefreshAt(at);
    else
        RefreshDataSet(fQuery);
}

QString CFilterManager::SaveToIniText() const {
    BTL::CIniFile ini;
    ini.SetValue("Main", "SqlFilter", GetCondition());
    for (size_t i = 0; i < fExpressions.size(); ++i) {
        const CFilterExpression& expression = fExpressions[i];
        ini.SetValue(SectionOf(i), "Field", expression.FieldName);
        ini.SetValue(SectionOf(i), "Compare", expression.Compare.simplified());
        ini.SetValue(SectionOf(i), "Type", QString::number(expression.Type));
        ini.SetValue(SectionOf(i), "Value", Encode(expression.Value));
        ini.SetValue(SectionOf(i), "Join", IsJoinedByOr(expression) ? "OR" : "AND");
        ini.SetValue(SectionOf(i), "Group", QString::number(expression.GroupId));
    }
    return ini.Text();
}

void CFilterManager::LoadFromIniText(const QString& text) {
    const BTL::CIniFile ini(text);
    std::vector<CFilterExpression> expressions;
    for (size_t i = 0; ini.Value(SectionOf(i), "Field"); ++i) {
        const auto read = [&](const char* key) { return ini.Value(SectionOf(i), key).value_or(QString()); };
        expressions.push_back({read("Field"), read("Compare"), EFilterExpType(read("Type").toInt()),
                               Decode(read("Value")), read("Join"), read("Group").toInt()});
        ToCondition(expressions.back(), Columns()); // Raises when it does not fit.
    }
    fExpressions = std::move(expressions);
    fName.clear();
}

QString CFilterManager::getCurrFilterName() const {
    return fName;
}

QString CFilterManager::FilterFolder() const {
    return BTL::GetUserFilterPath() + Encode(fStorageName) + '/';
}

QString CFilterManager::FilterFile(const QString& name) const {
    return FilterFolder() + Encode(name) + kFileSuffix;
}

QStringList CFilterManager::GetFilterNames() const {
    QStringList names;
    for (const QFileInfo& file : QDir(FilterFolder()).entryInfoList({QString('*') + kFileSuffix}, QDir::Files))
        names << Decode(file.completeBaseName());
    names.sort(Qt::CaseInsensitive);
    return names;
}

void CFilterManager::SaveFilter(const QString& name) {
    if (name.trimmed().isEmpty())
        throw Exception("Bitte geben Sie dem Filter einen Namen.");
    BTL::ForceDirectories(FilterFolder());
    BTL::CIniFile::Update(FilterFile(name), [this](BTL::CIniFile& ini) { ini = BTL::CIniFile(SaveToIniText()); });
    fName = name;
}

bool CFilterManager::LoadFilter(const QString& name, bool apply) {
    if (!QFile::exists(FilterFile(name)))
        return false;
    const QString text = BTL::CIniFile::Read(FilterFile(name))->Text();
    if (text.isEmpty())
        throw EFileError(QString("Der Filter „%1“ kann nicht gelesen werden.").arg(name));
    LoadFromIniText(text);
    fName = name;
    if (apply)
        ApplyFilter();
    return true;
}

bool CFilterManager::DeleteFilter(const QString& name) {
    QFile file(FilterFile(name));
    if (!file.exists())
        return false;
    if (!file.remove())
        throw EFileError(QString("Der Filter „%1“ kann nicht gelöscht werden: %2").arg(name, file.errorString()));
    if (name == fName)
        fName.clear();
    return true;
}

bool CFilterManager::ExecuteEdit(const QString& fieldName) {
    const auto dialog = Platform::Create<TFilterDialog>(Columns(), fExpressions, fieldName);
    if (dialog->ShowModal() != kMR_Ok)
        return false;
    if (auto expressions = dialog->Expressions(); expressions != fExpressions) {
        fExpressions = std::move(expressions);
        fName.clear();
    }
    return true;
}

bool CFilterManager::ExecuteFilterManagerDialog() {
    return Platform::Create<TNamedFilterDialog>(*this)->ShowModal() == kMR_Ok;
}

} // namespace DB
