#include "Report/Job.h"

#include "BTL/Cursor.h"
#include "DB/Query.h"
#include "Platform/Files.h"
#include "Report/Environment.h"
#include "Report/Forms/Preview.h"
#include "Report/Layout/Document.h"
#include "Report/Output.h"
#include "Report/Progress.h"
#include "Report/TemplateContext.h"

#include <QRegularExpression>
#include <QScopeGuard>
#include <QScopedValueRollback>

namespace FR {

namespace {

constexpr char kSuffix[] = ".html";
/// Leads the general templates, as the one that suits a list.
constexpr char kListReport[] = "Liste";

QStringList TemplatesIn(const QString& folder) {
    QStringList names;
    for (const QFileInfo& file :
         QDir(folder).entryInfoList({QString('*') + kSuffix}, QDir::Files, QDir::Name | QDir::IgnoreCase))
        names << file.completeBaseName();
    return names;
}

} // namespace

AJob::AJob(const QString& name, TDataSet* dataSet, const QString& title)
    : Title(title.isEmpty() && dataSet ? dataSet->DisplayName : title), fName(name), fDataSet(dataSet) {}

AJob::~AJob() = default;

TDataSet* AJob::DataSet() const {
    return static_cast<TDataSet*>(fDataSet.data());
}

TUDAC_Database& AJob::Database() const {
    const TCTL_Query* query = TCTL_Query::Get(DataSet());
    if (!query)
        throw Exception("Dieser Bericht hat keine Verbindung zur Datenbank.");
    return *query->Database();
}

void AJob::AddDetail(const QString& name, const QString& select) {
    fDetails.insert(name, select);
}

void AJob::AddVariable(const QString& name, std::function<Variant(const IRow&)> compute) {
    fVariables.insert(name, std::move(compute));
}

QMap<QString, QString> AJob::TakeSelects(QString& /*templateText*/) const {
    return fDetails;
}

std::vector<TField*> AJob::Columns() const {
    if (OnGetColumns)
        return OnGetColumns();
    std::vector<TField*> columns;
    if (TCTL_Query* query = TCTL_Query::Get(DataSet()); query && query->Fields().empty())
        query->CreateFields();
    if (DataSet())
        std::ranges::copy_if(DataSet()->Fields(), std::back_inserter(columns), &TField::Visible);
    return columns;
}

QString AJob::GeneralFolder() const {
    return DataSet() ? "General" : "";
}

QString AJob::UserFolder() const {
    return TemplateFolder.isEmpty() ? UserReportFolder() + fName : TemplateFolder;
}

QStringList AJob::GetReportNames() const {
    QStringList names = TemplatesIn(ShippedReportFolder() + fName);
    if (!GeneralFolder().isEmpty()) {
        const QStringList general = TemplatesIn(ShippedReportFolder() + GeneralFolder());
        names += general.filter(kListReport) + general;
    }
    names += TemplatesIn(UserFolder());
    names.removeDuplicates();
    return names;
}

void AJob::WriteTemplate(const QString& report, const QString& text) const {
    if (report.isEmpty() || report.startsWith('.') || report.contains(QRegularExpression(R"([/\\:*?"<>|])")))
        throw Exception(
            R"(Der Name einer Vorlage darf nicht mit einem Punkt beginnen und keines der Zeichen / \ : * ? " < > | enthalten.)");
    Platform::MakeFolder(UserFolder());
    Platform::WriteTextFile(QDir(UserFolder()).filePath(report + kSuffix), text);
}

QString AJob::GetShippedFile(const QString& report) const {
    for (const QString& folder : {fName, GeneralFolder()}) {
        if (!folder.isEmpty() && TemplatesIn(ShippedReportFolder() + folder).contains(report))
            return ShippedReportFolder() + folder + '/' + report + kSuffix;
    }
    return {};
}

QString AJob::GetReportFile(const QString& report) const {
    const QString name = ReportName(report);
    return TemplatesIn(UserFolder()).contains(name) ? QDir(UserFolder()).filePath(name + kSuffix)
                                                    : GetShippedFile(name);
}

QString AJob::ReportName(const QString& report) const {
    return report.isEmpty() ? GetReportNames().value(0) : report;
}

QString AJob::ReadTemplate(const QString& report) const {
    const QString file = GetReportFile(report);
    if (file.isEmpty())
        throw Exception(QString("Die Berichtsvorlage „%1“ gibt es nicht.").arg(report));
    return Platform::ReadTextFile(file);
}

namespace {

/// The job's rows, set a slice at a time as their pages are laid out.
class CTemplateRows : public IRowSource {
public:
    explicit CTemplateRows(std::unique_ptr<CTemplateContext> context) : fContext(std::move(context)) {}

    int Count() override { return fContext->RowCount(); }
    QString Html(int first, int count, CResources& resources) override {
        return fContext->RenderRows(first, count, resources);
    }

private:
    std::unique_ptr<CTemplateContext> fContext;
};

} // namespace

std::unique_ptr<CDocument> AJob::Compose(const QString& report, const QString& templateText) {
    const CBusyScope busy;
    const BTL::CHourGlassCursor wait;
    const QString name = ReportName(report);
    const QString title = Title.isEmpty() ? name : Title + " - " + name;
    // The document goes on laying out and printing after this; it tells the caller's listener, if any.
    const auto listener = OnProgress;
    QScopedValueRollback progress(OnProgress);
    if (!OnProgress)
        OnProgress = ProgressWindow(title);
    try {
        CResources resources{.Folder = QFileInfo(GetReportFile(name)).path()};
        auto context = std::make_unique<CTemplateContext>(*this, name, resources);
        QString html = context->Render(templateText, true);
        // A list's rows are set as their pages are laid out; rows elsewhere, such as sheets, all at once.
        std::unique_ptr<IRowSource> rows;
        if (context->HasMarkedRows() && CDocument::StreamsRows(html))
            rows = std::make_unique<CTemplateRows>(std::move(context));
        else if (context->HasMarkedRows())
            html.replace(QLatin1String(kRowsMark), context->RenderRows(0, context->RowCount(), resources, true));
        auto document = std::make_unique<CDocument>(
            title, html, std::move(resources), [this](int done, int count) { OnProgress(kPagesStage, done, count); },
            std::move(rows));
        document->OnProgress = listener;
        return document;
    } catch (const EAbort&) {
        throw;
    } catch (const Exception& error) {
        throw Exception(QString("Der Bericht „%1“ kann nicht erstellt werden.\n\n%2").arg(name, error.Message()));
    }
}

bool AJob::PrintReport(const QString& report, bool preview) {
    const CBusyScope busy;
    const auto document = Compose(report, ReadTemplate(report));
    if (!preview)
        return Print(*document);
    ShowPreview(*document);
    return true;
}

QStringList AJob::ExportReport(const QString& report, const CExportSettings& settings) {
    const CBusyScope busy;
    // The caller's texts and flags hold for this report alone.
    const auto kept = fVariables;
    const auto restore = qScopeGuard([&] { fVariables = kept; });
    const auto constant = [this](const QString& name, const Variant& value) {
        AddVariable(name, [value](const IRow&) { return value; });
    };
    constant("ExportText1", settings.Text1);
    constant("ExportText2", settings.Text2);
    constant("ExportCaption", settings.Caption);
    for (std::size_t index = 0; index < settings.FieldLabels.size(); ++index)
        constant(QString("ExportLabel%1").arg(index), settings.FieldLabels[index]);
    for (std::size_t index = 0; index < settings.Flags.size(); ++index)
        constant(QString("ExportFlag%1").arg(index + 1), settings.Flags[index]);
    const QString file = Export(*Compose(report, ReadTemplate(report)), settings);
    return file.isEmpty() ? QStringList() : QStringList{file};
}

void AJob::ExportReport(const QString& report, QIODevice& pdf) {
    WritePdf(*Compose(report, ReadTemplate(report)), pdf);
}

CSQLJob::CSQLJob(const QString& name, TDataSet* dataSet, const QString& title) : AJob(name, dataSet, title) {
    AddVariable("Text1", [this](const IRow&) { return Text1; });
    AddVariable("Text2", [this](const IRow&) { return Text2; });
}

TUDAC_Database& CSQLJob::Database() const {
    return fDatabaseName.isEmpty() ? AJob::Database() : TUDAC_Database::Named(fDatabaseName);
}

QString CSQLJob::GeneralFolder() const {
    return TCTL_Query::Get(DataSet()) ? "GeneralSQL" : "";
}

QMap<QString, QString> CSQLJob::TakeSelects(QString& templateText) const {
    static const QRegularExpression kQuery(R"re(<query\s+name="(\w+)"\s*>(.*?)</query>)re",
                                           QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression kSelect(R"(^\s*(select|with)\s)", QRegularExpression::CaseInsensitiveOption);
    QMap<QString, QString> selects = AJob::TakeSelects(templateText);
    for (const QRegularExpressionMatch& match : kQuery.globalMatch(templateText)) {
        if (!match.captured(2).contains(kSelect))
            throw Exception(QString("Die Abfrage „%1“ muss mit „select“ beginnen.").arg(match.captured(1)));
        selects.insert(match.captured(1), ExpandMacros(match.captured(2)));
    }
    templateText.remove(kQuery);
    return selects;
}

QString CSQLJob::ExpandMacros(const QString& select) const {
    QString filter = Filter, sorting = Sorting, table;
    QStringList columns;
    if (const TCTL_Query* query = TCTL_Query::Get(DataSet())) {
        table = query->GetSelectParts().From;
        filter = Filtered ? Filter : query->GetSelectFilter();
        sorting = Sorting.isEmpty() ? query->GetSorting() : Sorting;
        for (const TField* field : Columns()) {
            if (field->Kind != kFK_Calculated)
                columns << DB::QuoteName(field->FieldName);
        }
    }
    // The filter comes last: its values may look like macros.
    return QString(select)
        .replace("{Table}", table)
        .replace("{Columns}", columns.empty() ? "*" : columns.join(", "))
        .replace("{Sorting}", sorting.isEmpty() ? "1" : sorting)
        .replace("{Filter}", filter.isEmpty() ? "true" : QString('(' + filter + ')'));
}

} // namespace FR
