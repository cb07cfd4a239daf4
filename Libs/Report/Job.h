#pragma once

#include "Platform/Variant.h"

#include <QMap>
#include <QPointer>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>

class QIODevice;
class TDataSet;
class TField;
class TUDAC_Database;

namespace FR {

class CDocument;

/// The row that a template is printing, and through it the rows around it.
class IRow {
public:
    /// A column of this row or else of a row around it; null when none has it.
    virtual Variant Value(const QString& column) const = 0;

protected:
    ~IRow() = default;
};

/// Where `AJob::ExportReport` writes.
struct CExportSettings {
    /// "PDF", the only one; empty means the same.
    QString Format;
    /// A file, or a folder that takes a file named after the report. Empty is the user's documents folder.
    QString Path;
    /// The name, without ".pdf", of the file that a folder takes; empty is the report's title.
    QString FileName;
    /// Lets the user, if there is one, confirm or change the file.
    bool ShowDialog = true;
    /// What the caller gives the report to show: a template has them as {{ExportText1}}, {{ExportText2}},
    /// {{ExportCaption}} and {{ExportLabel0}} to {{ExportLabel3}}, and the flags as {{#ExportFlag1?}} to
    /// {{#ExportFlag3?}}.
    QString Text1;
    QString Text2;
    QString Caption;
    std::array<QString, 4> FieldLabels;
    std::array<bool, 3> Flags{};
};

/// What can be printed of one dataset: its rows, their details, and the templates for them (see docs/reports.md).
/// Every job on a dataset has the templates "Liste" and "Datenblatt" besides its own. Every failure raises.
class AJob {
public:
    /// `name` is the folder of the job's templates, `title` what the reports call the rows, such as "Geräte".
    AJob(const QString& name, TDataSet* dataSet, const QString& title = {});
    virtual ~AJob();

    const QString& Name() const { return fName; }
    /// Null for a job without a dataset.
    TDataSet* DataSet() const;
    /// The connection on which details are selected; by default that of the dataset.
    virtual TUDAC_Database& Database() const;

    /// A section `{{#name}}` over the rows of a select. Each ":COLUMN" in it is bound to that column of the nearest
    /// row around the section, so details nest as the template nests them.
    void AddDetail(const QString& name, const QString& select);
    /// A field `{{name}}` that is computed for the row being printed.
    void AddVariable(const QString& name, std::function<Variant(const IRow&)> compute);

    /// The job's own templates, then the general ones. The first is the default, which the empty name stands for.
    QStringList GetReportNames() const;
    /// The user's file of that name, else the shipped one; empty when there is none.
    QString GetReportFile(const QString& report) const;
    /// Empty when none of that name is shipped.
    QString GetShippedFile(const QString& report) const;
    QString ReadTemplate(const QString& report) const;
    /// Stores the user's template of that name. Raises for a name that is no file name.
    void WriteTemplate(const QString& report, const QString& text) const;

    /// Shows the preview, or prints after the printer dialog; false when the user has cancelled.
    bool PrintReport(const QString& report, bool preview);
    /// Answers the files written: none when the user has cancelled.
    QStringList ExportReport(const QString& report, const CExportSettings& settings = {});
    void ExportReport(const QString& report, QIODevice& pdf);
    /// The finished pages of a template's text.
    std::unique_ptr<CDocument> Compose(const QString& report, const QString& templateText);

    /// Asks the user for what the job must know before a run that a menu has started; false cancels the run.
    virtual bool ExecuteExtraDialog() { return true; }
    /// The selects that a template can use as sections, by name; the job may take them out of the template's text.
    virtual QMap<QString, QString> TakeSelects(QString& templateText) const;
    /// The columns of "Liste": `OnGetColumns`, else the visible fields.
    std::vector<TField*> Columns() const;

    QString Title;
    /// With `Filtered` the job prints the rows of `Filter` (SQL on the dataset's view), whatever the dataset shows.
    bool Filtered = false;
    QString Filter;
    /// An order list; empty keeps the dataset's order.
    QString Sorting;
    /// Prints only the dataset's current row, unless `Filtered`. A template may ask for the same.
    bool CurrentRecordOnly = false;
    /// Holds the user's templates in place of the job's folder below the user's report folder.
    QString TemplateFolder;
    /// The columns that a list shows, in its order.
    std::function<std::vector<TField*>()> OnGetColumns;
    /// The list's filter in words, for the report's head.
    std::function<QString()> OnGetFilterText;
    /// Hears how far a report has come while it is made: its rows, then its pages as they are laid out, then as they
    /// are printed (`kRowsStage`, `kPagesStage`, `kPrintStage`). A list's rows are set as their pages are laid out,
    /// and only the first page before the preview shows; its pages are those of the rows laid out of all rows. It may
    /// raise `EAbort` to stop; nothing is printed or shown then. By default a window shows it where it takes long,
    /// with a button to cancel.
    std::function<void(int stage, int done, int count)> OnProgress;
    static constexpr int kRowsStage = 0, kPagesStage = 1, kPrintStage = 2;

protected:
    /// The shipped folder of general templates that fit this job; may be empty.
    virtual QString GeneralFolder() const;

private:
    friend class CTemplateContext;
    QString UserFolder() const;
    QString ReportName(const QString& report) const;

    QString fName;
    QPointer<QObject> fDataSet;
    QMap<QString, QString> fDetails;
    QMap<QString, std::function<Variant(const IRow&)>> fVariables;
};

/// A job for free reports, whose templates bring their own selects: `<query name="Rows">select ...</query>`.
/// In them {Table}, {Columns}, {Filter} and {Sorting} stand for what the job would print, and :Text1 and :Text2 are
/// bound to the job's texts.
class CSQLJob : public AJob {
public:
    /// The dataset may be null when the job is given a database name.
    CSQLJob(const QString& name, TDataSet* dataSet, const QString& title = {});

    void setDatabaseName(const QString& name) { fDatabaseName = name; }
    TUDAC_Database& Database() const override;
    QMap<QString, QString> TakeSelects(QString& templateText) const override;

    QString Text1, Text2;

protected:
    QString GeneralFolder() const override;

private:
    QString ExpandMacros(const QString& select) const;

    QString fDatabaseName;
};

} // namespace FR
