#pragma once

#include "Report/Job.h"

#include <QObject>

class QAction;

namespace FR {

/// A template and the job that prints it.
struct CReportName {
    QString Name;
    AJob* Job;
};

/// The reports of one window: owns their jobs, and offers their templates in menus and in the manager dialog.
class CManager : public QObject {
public:
    explicit CManager(std::unique_ptr<AJob> first = {}, std::unique_ptr<AJob> second = {},
                      std::unique_ptr<AJob> third = {});
    ~CManager() override;

    AJob* AddJobW(std::unique_ptr<AJob> job);
    const std::vector<std::unique_ptr<AJob>>& Jobs() const { return fJobs; }
    /// The templates of all jobs in the jobs' order; of equal names the first.
    std::vector<CReportName> GetReportNames2() const;
    /// Null when no job has that template. The empty name is the first template.
    AJob* GetJobW(const QString& report) const;

    /// Takes over menu items, of which any may be null: the first opens the manager dialog, the others get one
    /// sub-item for each template.
    void SetMenus(QAction* manager, QAction* preview, QAction* print, QAction* exportPdf = nullptr);

    // These raise for a template that no job has, and answer false when the user has cancelled.
    bool PrintReport(const QString& report, bool preview);
    void ExportReport(const QString& report, QIODevice& pdf);
    bool ExecuteExtraDialog(const QString& report);

    /// Lets the user view, copy, edit and delete templates, and choose the reports' language.
    void ExecuteManagerDialog();
    /// Lets the user choose the logo in the head of all reports.
    static void ExecuteLogoDLG();

    /// Whether any report is being composed, shown or printed.
    static bool IsBusy();
    /// Frees the jobs of all managers, before the datasets and add-ins that they use go.
    static void ReleaseJobs();

private:
    AJob& JobOf(const QString& report) const;
    void OfferReports(QAction* item, std::function<void(AJob&, const QString&)> run);

    std::vector<std::unique_ptr<AJob>> fJobs;
};

} // namespace FR
