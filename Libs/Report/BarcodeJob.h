#pragma once

#include "Report/Job.h"

class TMemTable;

namespace FR {

class CManager;

/// Prints barcode labels: those that a program has added, or a run of numbers that the user asks for.
/// A label has the fields NUMBER, CODE and TEXT.
class CBarcodeJob : public AJob {
public:
    /// Consecutive numbers behind a prefix.
    struct CRun {
        QString Prefix;
        int First = 1, Count = 24, Digits = 6;
        QString Text;

        QString Code(int index) const;
    };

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
    explicit CBarcodeJob(std::unique_ptr<TMemTable> labels);

    std::unique_ptr<TMemTable> fLabels;
    CRun fRun;
};

} // namespace FR
