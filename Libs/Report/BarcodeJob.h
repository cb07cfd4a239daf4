#pragma once

#include "Report/Job.h"

namespace FR {

class CManager;

/// Prints barcode labels: those that a program has added, or a run of numbers that the user asks for.
/// A label has the fields NUMBER, CODE and TEXT.
class CBarcodeJob : public AJob {
public:
    CBarcodeJob();
    ~CBarcodeJob() override;

    /// The program's one manager of labels, whose only job is of this class.
    static CManager& GetOrCreateManager();

    /// Starts a new, empty set of labels.
    void OpenDataSet();
    /// Without a code the label shows its number.
    void AddRecord(int number, const QString& code = {}, const QString& text = {});

    bool ExecuteExtraDialog() override;

protected:
    QString GeneralFolder() const override { return {}; }

private:
    explicit CBarcodeJob(std::unique_ptr<TDataSet> labels);

    std::unique_ptr<TDataSet> fLabels;
};

} // namespace FR
