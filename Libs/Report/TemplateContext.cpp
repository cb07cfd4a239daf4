#include "Report/TemplateContext.h"

#include "DB/LongWork.h"
#include "DB/Query.h"
#include "Data/MemTable.h"
#include "Platform/Format.h"
#include "Report/Environment.h"
#include "Report/Layout/Document.h"

#include <QRegularExpression>
#include <QScopedValueRollback>

#include <ranges>

namespace FR {

namespace {

using TData = kainjow::mustache::data;

/// The empty text is false, so that a section of its name is left out.
TData Text(const QString& text) {
    return text.isEmpty() ? TData(false) : TData(text.toStdString());
}

/// The text with each match of the pattern replaced by what `replacement` makes of it.
template <class Replacement>
QString ReplaceMatches(const QString& text, const QRegularExpression& pattern, Replacement replacement) {
    QString result;
    qsizetype done = 0;
    for (const QRegularExpressionMatch& match : pattern.globalMatch(text)) {
        result += text.mid(done, match.capturedStart() - done) + replacement(match);
        done = match.capturedEnd();
    }
    return result + text.mid(done);
}

} // namespace

CTemplateContext::CTemplateContext(AJob& job, const QString& report, CResources& resources)
    : fJob(job), fReport(report), fResources(&resources), fLanguage(CDictionary::Language()), fScopes(1) {}

CTemplateContext::~CTemplateContext() = default;

QString CTemplateContext::Render(QString templateText, bool markRows) {
    static const QRegularExpression kCurrentOnly(R"(<page\s[^>]*records="current")");
    fSelects = fJob.TakeSelects(templateText);
    fCurrentRecordOnly = fJob.CurrentRecordOnly || templateText.contains(kCurrentOnly);
    const QScopedValueRollback marking(fMarksRows, markRows);
    fRowsTemplate.clear();
    fRowsMustache.reset();

    kainjow::mustache::mustache mustache(WithTranslatedTexts(templateText).toStdString());
    mustache.set_custom_escape(
        [](const std::string& text) { return Escape(QString::fromStdString(text)).toStdString(); });
    const std::string html = mustache.is_valid() ? mustache.render(*this) : std::string();
    if (!mustache.is_valid())
        throw Exception("Ein Feld oder Abschnitt ist nicht richtig geschlossen: " +
                        QString::fromStdString(mustache.error_message()));
    return QString::fromStdString(html);
}

QString CTemplateContext::RenderRows(int first, int count, CResources& resources, bool reportRows) {
    CRows& rows = *fMain;
    fResources = &resources;
    const QScopedValueRollback reporting(fReportsRows, reportRows);
    rows.DataSet->FetchRows(rows.First + first + count);
    rows.Offset = first;
    rows.Items = kainjow::mustache::list(std::clamp(count, 0, rows.Count - first));
    if (!fRowsMustache) {
        fRowsMustache.emplace("{{#Rows}}" + fRowsTemplate + "{{/Rows}}");
        fRowsMustache->set_custom_escape(
            [](const std::string& text) { return Escape(QString::fromStdString(text)).toStdString(); });
    }
    const std::string html = fRowsMustache->render(*this);
    rows.Items = kainjow::mustache::list();
    if (!fRowsMustache->is_valid())
        throw Exception("Ein Feld oder Abschnitt ist nicht richtig geschlossen: " +
                        QString::fromStdString(fRowsMustache->error_message()));
    return QString::fromStdString(html);
}

void CTemplateContext::push(const TData* data) {
    CScope scope{data};
    const auto enter = [&](const CRows& rows) {
        const TData* first = rows.Items.list_value().data();
        if (std::less_equal()(first, data) && std::less()(data, first + rows.Items.list_value().size())) {
            scope.Rows = &rows;
            scope.Row = rows.First + rows.Offset + int(data - first);
            if (rows.IsMain && fReportsRows && fJob.OnProgress)
                fJob.OnProgress(AJob::kRowsStage, scope.Row - rows.First + 1, rows.Count);
        }
    };
    if (fMain)
        enter(*fMain);
    for (const auto& [name, rows] : fScopes.back().Details)
        enter(rows);
    fScopes.push_back(std::move(scope));
}

void CTemplateContext::pop() {
    fScopes.pop_back();
}

// Mustache asks through constant functions; answering selects rows and keeps what it hands out.
const TData* CTemplateContext::get(const std::string& name) const {
    for (const CScope& scope : fScopes | std::views::reverse) {
        if (const TData* item = scope.Data ? (name == "." ? scope.Data : scope.Data->get(name)) : nullptr)
            return item;
    }
    return const_cast<CTemplateContext*>(this)->Answer(QString::fromStdString(name));
}

const TData* CTemplateContext::get_partial(const std::string& name) const {
    // A part that includes itself would otherwise end in a stack overflow.
    constexpr int kMaxInclusions = 100;
    auto& self = const_cast<CTemplateContext&>(*this);
    if (std::ssize(fScopes) > kMaxInclusions || ++self.fScopes.back().Inclusions > kMaxInclusions)
        throw Exception(QString("Der Baustein „%1“ fügt sich selbst ein.").arg(name.c_str()));
    return self.Keep(self.WithTranslatedTexts(ReadSharedTemplate(QString::fromStdString(name))).toStdString());
}

const TData* CTemplateContext::Keep(TData data) {
    return &fScopes.back().Answers.emplace_back(std::move(data));
}

const TData* CTemplateContext::Answer(const QString& name) {
    if (name.endsWith('?'))
        return Keep(IsSet(name.chopped(1)));
    if (const qsizetype equals = name.indexOf('='); equals > 0)
        return Keep(Value(name.left(equals)).ToString() == name.mid(equals + 1));
    // The rows of a list outside all other sections are left to be set as their pages are laid out.
    if (name == "Rows" && fMarksRows && fRowsTemplate.empty() && fScopes.size() == 1 && MainRows().Count > 0) {
        return Keep(kainjow::mustache::lambda2([this](const std::string& text, const kainjow::mustache::renderer&) {
            fRowsTemplate = text;
            return text.empty() ? std::string() : std::string(kRowsMark);
        }));
    }
    if (const CRows* rows = RowsNamed(name))
        return &rows->Items;
    if (fJob.fVariables.contains(name)) {
        const Variant value = fJob.fVariables.value(name)(*this);
        return Keep(value.Type() == kVar_Boolean && !value.ToBool() ? TData(false) : Text(value.ToString()));
    }
    if (auto answer = BuiltInAnswer(name))
        return Keep(std::move(*answer));
    if (auto answer = ColumnAnswer(name))
        return Keep(std::move(*answer));

    const CScope* main = InnermostRow(true);
    const TField* key = main && fJob.DataSet() ? main->Rows->DataSet->FindField(fJob.DataSet()->KeyField) : nullptr;
    return Keep(Text(GetForeignVariable(name, key ? key->DataSet()->ValueAt(main->Row, *key).ToInt64() : 0)));
}

bool CTemplateContext::IsSet(const QString& name) {
    if (const CRows* rows = RowsNamed(name))
        return rows->Count > 0;
    const TField* field = FindColumn(name).second;
    if (field && field->IsNumber())
        return Value(name).ToDouble() != 0;
    return !Answer(name)->is_false();
}

std::optional<TData> CTemplateContext::ColumnAnswer(const QString& name) {
    const QString suffix = ".Label";
    const bool wantsLabel = name.endsWith(suffix);
    const QString column = wantsLabel ? name.chopped(suffix.size()) : name;
    if (const auto [scope, field] = FindColumn(column); field)
        return wantsLabel ? Text(Translated(field->Label())) : ToData(*field, Value(column));
    // A table's head stands outside the rows.
    if (const TField* field = wantsLabel && fJob.DataSet() ? fJob.DataSet()->FindField(column) : nullptr)
        return Text(Translated(field->Label()));
    return std::nullopt;
}

std::optional<TData> CTemplateContext::BuiltInAnswer(const QString& name) {
    using TAnswer = TData (*)(CTemplateContext&);
    static const QHash<QString, TAnswer> kAnswers{
        {"Title", [](CTemplateContext& self) { return Text(self.Translated(self.fJob.Title)); }},
        {"Report", [](CTemplateContext& self) { return Text(self.Translated(self.fReport)); }},
        {"Today", [](CTemplateContext&) { return Text(Platform::DateToStr(TDateTime::Today())); }},
        {"Now", [](CTemplateContext&) { return Text(TDateTime::Now().Time().toString("HH:mm")); }},
        {"Page", [](CTemplateContext&) { return Text(kPageMark); }},
        {"Pages", [](CTemplateContext&) { return Text(kPageCountMark); }},
        {"Logo",
         [](CTemplateContext&) {
             return Text(QFile::exists(LogoFile()) ? QUrl::fromLocalFile(LogoFile()).toString(QUrl::FullyEncoded) : "");
         }},
        {"Count", [](CTemplateContext& self) { return Text(Platform::FormatFloat("#,##0", self.MainRows().Count)); }},
        {"Columns", [](CTemplateContext& self) { return self.ColumnItems(); }},
        {"Cells", [](CTemplateContext& self) { return self.CellItems(false); }},
        {"Fields", [](CTemplateContext& self) { return self.CellItems(true); }},
        {"Wide", [](CTemplateContext& self) { return TData(self.Layout().IsWide); }},
        {"FontSize", [](CTemplateContext& self) { return Text(QString::number(self.Layout().FontSize)); }},
        {"Filter",
         [](CTemplateContext& self) {
             const AJob& job = self.fJob;
             return Text(job.OnGetFilterText && !job.Filtered && !self.fCurrentRecordOnly ? job.OnGetFilterText() : "");
         }},
    };
    if (const TAnswer answer = kAnswers.value(name))
        return answer(*this);

    const CScope* row = name == "Number" || name == "Even" ? InnermostRow(false) : nullptr;
    if (!row)
        return std::nullopt;
    const int number = row->Row - row->Rows->First + 1;
    return name == "Even" ? TData(number % 2 == 0) : Text(QString::number(number));
}

TData CTemplateContext::ToData(const TField& field, const Variant& value) {
    if (field.IsFlag)
        return Text(Translated(value.ToBool() ? "Ja" : "Nein"));
    if (field.DataType != kFT_Blob)
        return Text(field.TextOf(value));
    if (value.ToBytes().isEmpty())
        return false;
    const QString address = "picture:" + QString::number(fResources->Pictures.size());
    fResources->Pictures.insert(address, value.ToBytes());
    return Text(address);
}

TData CTemplateContext::ColumnItems() {
    kainjow::mustache::list items;
    for (const TField* field : ListColumns()) {
        const double width = Layout().Widths[items.size()];
        TData& item = items.emplace_back("Label", Text(Translated(field->Label())));
        item.set("Width", Text(QString::number(width, 'f', 2)));
        item.set("Numeric", field->IsNumber() && !field->IsFlag);
    }
    return items;
}

/// The list's columns in the current row, or with `skipEmpty` all visible fields that have a value.
TData CTemplateContext::CellItems(bool skipEmpty) {
    TData items(TData::type::list);
    const CScope* scope = InnermostRow(false);
    if (!scope)
        return items;
    TDataSet& rows = *scope->Rows->DataSet;
    for (const TField* field : scope->Rows->IsMain && !skipEmpty ? ListColumns() : rows.Fields()) {
        if (skipEmpty && (!field->Visible || field->DataType == kFT_Blob))
            continue;
        TData item("Value", ToData(*field, rows.ValueAt(scope->Row, *field)));
        if (skipEmpty && item.get("Value")->is_false())
            continue;
        item.set("Label", Text(Translated(field->Label())));
        item.set("Numeric", field->IsNumber() && !field->IsFlag);
        items.push_back(item);
    }
    return items;
}

const std::vector<TField*>& CTemplateContext::ListColumns() {
    if (!fColumns)
        fColumns = ListColumnsOf(*MainRows().DataSet);
    return *fColumns;
}

std::vector<TField*> CTemplateContext::ListColumnsOf(const TDataSet& rows) const {
    std::vector<TField*> columns;
    for (const TField* wanted : fSelects.contains("Rows") ? rows.Fields() : fJob.Columns()) {
        if (TField* field = rows.FindField(wanted->FieldName); field && field->DataType != kFT_Blob)
            columns.push_back(field);
    }
    return columns;
}

const CListLayout& CTemplateContext::Layout() {
    if (!fLayout) {
        const CRows& rows = MainRows(true);
        QStringList labels;
        for (const TField* field : ListColumns())
            labels << Translated(field->Label());
        std::unique_ptr<TMemTable> tail;
        fLayout = CListLayout::Measure(
            *rows.DataSet, rows.Count,
            [&] {
                tail = LastRows();
                return tail.get();
            },
            ListColumns(), labels);
    }
    return *fLayout;
}

/// What the select of the list's view gives of its last rows: the values of the list's columns.
struct CTemplateContext::CLastRows {
    struct CColumn {
        QString Name;
        EFieldType Type;
        int Size;
    };
    std::vector<CColumn> Columns;
    std::vector<CRow> Rows;
    /// Declared last, so that it has ended before what it fills goes.
    std::optional<DB::CWorkBeside> Work;
};

/// Starts reading the last rows of a list that a select of its view gives, in reverse order, so that the rows between
/// are not read; null for a list of another select, or one whose rows are all known.
///
/// They are read on a connection of their own while this one counts the list and reads its first rows. Each of these
/// readings sees what is committed when it starts, as it would one after the other on this connection outside a
/// transaction; inside one, which may hold rows that the other connection cannot see, they are read here, at once.
std::unique_ptr<CTemplateContext::CLastRows> CTemplateContext::StartLastRows(const CRows& rows) const {
    const auto* source = dynamic_cast<const TCTL_Query*>(rows.DataSet);
    // Where the list knows all its keys, as after a jump to its end, its own last rows are read.
    if (rows.First > 0 || !source || source->getSQL_Table().isEmpty() || rows.DataSet->AllRowsFetched() ||
        !source->Database())
        return nullptr;
    const QString order = source->GetSorting().isEmpty() ? source->KeyField : source->GetSorting();
    if (order.isEmpty())
        return nullptr;
    QStringList names;
    for (const TField* field : ListColumnsOf(*rows.DataSet))
        names << field->FieldName;

    auto tail = std::make_unique<CLastRows>();
    tail->Work.emplace(*source->Database(), [&tail = *tail, names, select = source->getSQL_Select(),
                                             table = source->getSQL_Table(), condition = source->GetSelectFilter(),
                                             key = source->KeyField, order](TUDAC_Database& connection) {
        TCTL_Query query(nullptr, &connection);
        query.setSQL_Select(select);
        query.setSQL_Table(table);
        query.setSQL_PrimaryFilter1(condition);
        query.setSQL_Sorting(DB::ReversedOrder(order));
        query.setSQL_Sorted(true);
        query.setSQL_RowCountLimit(CListLayout::kSampleRows / 2);
        // The engine finds the keys alone, through the order's index where it can bound them, and whole rows are
        // read only of those that it gives.
        if (!key.isEmpty()) {
            query.KeyField = key;
            query.FetchMode = TCTL_Query::kFM_ByKey;
        }
        query.Open();
        std::vector<const TField*> fields;
        for (const QString& name : names) {
            if (const TField* field = query.FindField(name)) {
                fields.push_back(field);
                tail.Columns.push_back({field->FieldName, field->DataType, field->Size});
            }
        }
        const int count = query.FetchRows(CListLayout::kSampleRows / 2);
        for (int row = 0; row < count; ++row) {
            CRow& values = tail.Rows.emplace_back();
            for (const TField* field : fields)
                values.push_back(query.ValueAt(row, *field));
        }
    });
    return tail;
}

/// The last rows of a long list, in reverse order; null for a short list or one whose last rows are read otherwise.
std::unique_ptr<TMemTable> CTemplateContext::LastRows() {
    const CRows& rows = MainRows();
    if (rows.Count <= CListLayout::kSampleRows) {
        fLastRows.reset();
        return nullptr;
    }
    if (!fLastRows)
        fLastRows = StartLastRows(rows);
    if (!fLastRows)
        return nullptr;
    const std::unique_ptr<CLastRows> read = std::move(fLastRows);
    read->Work->Wait("Die letzten Zeilen der Liste werden gelesen ...");
    auto table = std::make_unique<TMemTable>();
    for (const CLastRows::CColumn& column : read->Columns)
        table->AddField(column.Name, column.Type, column.Size);
    for (const CRow& values : read->Rows)
        table->AppendRecord(values);
    return table;
}

const CTemplateContext::CRows* CTemplateContext::RowsNamed(const QString& name) {
    if (name == "Rows") {
        CRows& rows = const_cast<CRows&>(MainRows());
        if (rows.Items.list_value().empty() && rows.Count > 0 && fRowsTemplate.empty() && !fRowsMustache) {
            rows.DataSet->FetchRows(rows.First + rows.Count);
            rows.Items = kainjow::mustache::list(rows.Count);
        }
        return &rows;
    }
    if (!fSelects.contains(name))
        return nullptr;
    auto& details = fScopes.back().Details;
    if (!details.contains(name)) {
        CRows rows;
        Select(rows, fSelects[name]);
        rows.Count = rows.DataSet->RecordCount();
        rows.Items = kainjow::mustache::list(rows.Count);
        details.emplace(name, std::move(rows));
    }
    return &details.at(name);
}

const CTemplateContext::CRows& CTemplateContext::MainRows(bool withLastRows) {
    if (fMain)
        return *fMain;
    CRows rows{fJob.DataSet()};
    const TCTL_Query* query = TCTL_Query::Get(rows.DataSet);
    const bool currentOnly = fCurrentRecordOnly && !fJob.Filtered && !fSelects.contains("Rows");
    if (fSelects.contains("Rows")) {
        Select(rows, fSelects["Rows"]);
    } else if (!rows.DataSet) {
        throw Exception("Die Vorlage braucht eine Abfrage <query name=\"Rows\">.");
    } else if (currentOnly) {
        rows.First = rows.DataSet->RowIndex();
        rows.Count = rows.First >= 0;
    } else if (query && (fJob.Filtered || !fJob.Sorting.isEmpty() || !query->IsActive())) {
        SelectFromView(rows, fJob.Filtered ? fJob.Filter : query->GetSelectFilter());
    }
    // Otherwise the list's own rows: only they have its calculated columns and its link to a master. A list of any
    // size counts them in the database; they are read as they are printed.
    if (!currentOnly) {
        if (withLastRows)
            fLastRows = StartLastRows(rows);
        rows.Count = rows.DataSet->RecordCount();
    }
    rows.IsMain = true;
    rows.Items = kainjow::mustache::list();
    return fMain.emplace(std::move(rows));
}

void CTemplateContext::SelectFromView(CRows& rows, const QString& condition) {
    const TCTL_Query& source = *TCTL_Query::Get(fJob.DataSet());
    auto query = std::make_unique<TCTL_Query>(nullptr, source.Database());
    query->setSQL_Select(source.getSQL_Select());
    query->setSQL_Table(source.getSQL_Table());
    query->setSQL_PrimaryFilter1(condition);
    query->setSQL_Sorting(fJob.Sorting.isEmpty() ? source.GetSorting() : fJob.Sorting);
    query->setSQL_Sorted(true);
    query->KeyField = source.KeyField;
    query->FetchMode = source.FetchMode == TCTL_Query::kFM_ByKey ? TCTL_Query::kFM_ByKey : TCTL_Query::kFM_Buffered;
    Open(rows, std::move(query));
}

void CTemplateContext::Select(CRows& rows, QString select) {
    static const QRegularExpression kLiteralOrParameter(R"('[^']*'|:(\w+))");
    std::vector<Variant> parameters;
    select = ReplaceMatches(select, kLiteralOrParameter, [&](const QRegularExpressionMatch& match) {
        const QString name = match.captured(1);
        if (name.isEmpty())
            return match.captured();
        if (fJob.fVariables.contains(name))
            parameters.push_back(fJob.fVariables.value(name)(*this));
        else if (FindColumn(name).second)
            parameters.push_back(Value(name));
        else
            throw Exception(QString("Für :%1 gibt es an dieser Stelle keinen Wert.").arg(name));
        return QString('?');
    });
    auto query = std::make_unique<TCTL_Query>(nullptr, &fJob.Database());
    query->SetSQL(select, std::move(parameters));
    Open(rows, std::move(query));
}

/// Columns that the job's dataset has too are labelled and formatted as there.
void CTemplateContext::Open(CRows& rows, std::unique_ptr<TCTL_Query> query) const {
    query->Open();
    for (TField* field : query->Fields()) {
        if (const TField* model = fJob.DataSet() ? fJob.DataSet()->FindField(field->FieldName) : nullptr) {
            field->DisplayLabel = model->DisplayLabel;
            field->DisplayFormat = model->DisplayFormat;
            field->IsFlag = model->IsFlag && field->IsNumber();
            field->Visible = model->Visible;
        }
    }
    rows.DataSet = query.get();
    rows.Owned = std::move(query);
}

std::pair<const CTemplateContext::CScope*, const TField*> CTemplateContext::FindColumn(const QString& name) const {
    for (const CScope& scope : fScopes | std::views::reverse) {
        if (const TField* field = scope.Rows ? scope.Rows->DataSet->FindField(name) : nullptr)
            return {&scope, field};
    }
    return {};
}

const CTemplateContext::CScope* CTemplateContext::InnermostRow(bool mainOnly) const {
    for (const CScope& scope : fScopes | std::views::reverse) {
        if (scope.Rows && (scope.Rows->IsMain || !mainOnly))
            return &scope;
    }
    return nullptr;
}

Variant CTemplateContext::Value(const QString& column) const {
    const auto [scope, field] = FindColumn(column);
    return field ? scope->Rows->DataSet->ValueAt(scope->Row, *field) : Variant(nullptr);
}

QString CTemplateContext::Translated(const QString& text) {
    if (fLanguage != 0 && !fTranslations.contains(text))
        fTranslations.insert(text, CDictionary::Translate(text, fLanguage));
    return fTranslations.value(text, text);
}

/// Translates what stands between the tags, fields and entities of a template.
QString CTemplateContext::WithTranslatedTexts(const QString& templateText) {
    static const QRegularExpression kMarkupOrText(
        R"(<style.*?</style>|<!--.*?-->|{{.*?}}|<(?:{{.*?}}|[^>])*>|&#?\w+;|(\p{L}(?:[^<{&]*[^<{&\s:])?))",
        QRegularExpression::DotMatchesEverythingOption);
    if (fLanguage == 0)
        return templateText;
    return ReplaceMatches(templateText, kMarkupOrText, [this](const QRegularExpressionMatch& match) {
        const QString text = match.captured(1).simplified();
        return text.isEmpty() ? match.captured() : Escape(Translated(text)).replace('{', "&#123;");
    });
}

} // namespace FR
