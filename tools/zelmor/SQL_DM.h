#pragma once

#include "BTL/FormCreator.h"
#include "Data/MemTable.h"
#include "Platform/Form.h"

class TCTL_Query;
class TVX_ZLM_DB;

namespace RO {
class ADatabase;
}

/// What the SQL console runs, on a database that the virtual operations supply. Statements on the SQL page run in
/// a transaction that only a typed COMMIT or ROLLBACK ends, or the connection's closing, which commits it.
class TZLM_SQL_DM : public TDataModule {
    Q_OBJECT
public:
    explicit TZLM_SQL_DM(QObject* owner = nullptr);
    ~TZLM_SQL_DM() override;

    virtual TDataModule* getDatabase() { return nullptr; }
    /// Runs a statement that delivers rows; the dataset stays the module's.
    virtual TDataSet* OpenQuery(const QStringList& /*lines*/) { return nullptr; }
    virtual void ExecSQL(const QStringList& /*lines*/) {}
    /// -1 when it ran through, else the place in the script's text for the caret.
    virtual int ExecScript(const QStringList& /*lines*/) { return 0; }
    virtual RO::ADatabase* getDatabaseDef() { return nullptr; }
    /// Ends the transaction of the SQL page; false when there is none.
    virtual bool EndTransaction(bool /*commit*/) { return false; }
    virtual bool InTransaction() const { return false; }

    /// The SQL monitor, which takes every statement that the program sends for the whole run, whether or not the
    /// console shows them; the newest `kMonitorLimit` are kept.
    void Monitor(const QString& text);
    const QStringList& Monitored() const { return fMonitored; }
    void ClearMonitor() { fMonitored.clear(); }
    /// Hands each further statement to `onSQL` as well, or stops that.
    void SetMonitorViewer(std::function<void(const QString& text)> onSQL) { fMonitorViewer = std::move(onSQL); }
    static constexpr int kMonitorLimit = 10000;

    /// Runs one statement as it is: a select, or an "execute block" that returns rows, gives its rows; COMMIT and
    /// ROLLBACK end the transaction; anything else runs without rows.
    TDataSet* RunStatement(const QStringList& lines);
    int RunScript(const QStringList& lines);

    void LoadGenerators();
    void ClearGenerators();

    TMemTable fGenerators;

private:
    void InitGenerators();

    bool fLoading = false;
    QStringList fMonitored;
    std::function<void(const QString& text)> fMonitorViewer;
};

/// Binds the console to the application database of the tool's connection.
class TVX_ZLM_SQL_DM : public TZLM_SQL_DM {
    Q_OBJECT
public:
    explicit TVX_ZLM_SQL_DM(QObject* owner = nullptr);
    ~TVX_ZLM_SQL_DM() override;

    TDataModule* getDatabase() override;
    TDataSet* OpenQuery(const QStringList& lines) override;
    void ExecSQL(const QStringList& lines) override;
    int ExecScript(const QStringList& lines) override;
    RO::ADatabase* getDatabaseDef() override;
    bool EndTransaction(bool commit) override;
    bool InTransaction() const override;

    /// The start dialog's "SQL".
    bool RunSQLConsole();

private:
    TVX_ZLM_DB& Data() const;

    std::unique_ptr<TCTL_Query> fQuery;
};

extern BTL::GAuto_FormCreator<TVX_ZLM_SQL_DM> gVX_ZLM_SQL_DM;
