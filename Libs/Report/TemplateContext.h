#pragma once

#include "Report/Job.h"
#include "Report/Layout/Block.h"
#include "Report/ListLayout.h"

#include <kainjow/mustache.hpp>

#include <list>

class TCTL_Query;
class TMemTable;

namespace FR {

/// Fills one template: answers its fields and sections from the job's rows as Mustache asks for them, so that only
/// what is printed is read.
class CTemplateContext : private kainjow::mustache::basic_context<std::string>, private IRow {
public:
    CTemplateContext(AJob& job, const QString& report, CResources& resources);
    ~CTemplateContext() override;

    /// The report's HTML; the pictures in it are added to the resources. With `markRows`, the section of the job's
    /// rows, where it stands outside all others, is left to `RenderRows` and is given as `kRowsMark`.
    QString Render(QString templateText, bool markRows = false);
    /// Whether the last `Render` has left the rows to `RenderRows`.
    bool HasMarkedRows() const { return !fRowsTemplate.empty(); }
    int RowCount() { return MainRows().Count; }
    /// The HTML of `count` of the job's rows from `first` (from 0), as the section would have them; `reportRows` lets
    /// the job hear each row.
    QString RenderRows(int first, int count, CResources& resources, bool reportRows = false);

private:
    using TData = kainjow::mustache::data;

    /// Rows of a dataset that a section runs through.
    struct CRows {
        TDataSet* DataSet = nullptr;
        int First = 0, Count = 0;
        /// Where among them `Items` begin.
        int Offset = 0;
        bool IsMain = false;
        std::unique_ptr<TCTL_Query> Owned;
        /// One empty item for each row; its address tells which row Mustache enters.
        TData Items;
    };
    /// A section that Mustache is in, with what has been handed out inside it.
    struct CScope {
        const TData* Data = nullptr;
        const CRows* Rows = nullptr;
        int Row = 0;
        int Inclusions = 0;
        std::list<TData> Answers;
        std::map<QString, CRows> Details;
    };

    void push(const TData* data) override;
    void pop() override;
    const TData* get(const std::string& name) const override;
    const TData* get_partial(const std::string& name) const override;
    Variant Value(const QString& column) const override;

    const TData* Answer(const QString& name);
    const TData* Keep(TData data);
    std::optional<TData> ColumnAnswer(const QString& name);
    std::optional<TData> BuiltInAnswer(const QString& name);
    bool IsSet(const QString& name);
    TData ToData(const TField& field, const Variant& value);
    TData ColumnItems();
    TData CellItems(bool skipEmpty);

    /// The last rows of a long list, read beside its count and its first rows.
    struct CLastRows;

    const CRows* RowsNamed(const QString& name);
    /// With `withLastRows`, the last rows of the list are read beside its count, where it is counted here.
    const CRows& MainRows(bool withLastRows = false);
    /// Opens without counting.
    void Select(CRows& rows, QString select);
    void SelectFromView(CRows& rows, const QString& condition);
    void Open(CRows& rows, std::unique_ptr<TCTL_Query> query) const;
    /// The innermost row that has the column, and its field.
    std::pair<const CScope*, const TField*> FindColumn(const QString& name) const;
    const CScope* InnermostRow(bool mainOnly) const;
    const std::vector<TField*>& ListColumns();
    std::vector<TField*> ListColumnsOf(const TDataSet& rows) const;
    const CListLayout& Layout();
    std::unique_ptr<CLastRows> StartLastRows(const CRows& rows) const;
    std::unique_ptr<TMemTable> LastRows();

    QString Translated(const QString& text);
    QString WithTranslatedTexts(const QString& templateText);

    AJob& fJob;
    QString fReport;
    CResources* fResources;
    bool fMarksRows = false, fReportsRows = true;
    std::string fRowsTemplate;
    std::optional<kainjow::mustache::mustache> fRowsMustache;
    QMap<QString, QString> fSelects;
    bool fCurrentRecordOnly = false;
    int fLanguage;
    QHash<QString, QString> fTranslations;
    std::optional<CRows> fMain;
    std::optional<std::vector<TField*>> fColumns;
    std::optional<CListLayout> fLayout;
    std::unique_ptr<CLastRows> fLastRows;
    std::list<CScope> fScopes;
};

} // namespace FR
