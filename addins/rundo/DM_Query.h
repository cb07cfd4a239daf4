#pragma once

#include "DB/Database.h"

#include <QDate>
#include <QObject>

class TCTL_Query;
class TField;

/// The SQL of the batches on the host's data connection "_VX": one-value queries, statements, cursors, the keys of
/// the devices under a condition, and a unit of work that nests inside one that the host already has open.
/// One instance per run; it holds no rules.
class TDM_Query : public QObject {
    Q_OBJECT
public:
    explicit TDM_Query(QObject* owner = nullptr);
    /// Rolls back what it has left open.
    ~TDM_Query() override;

    // The unit of work: a transaction of its own, or a savepoint inside one that another has opened. Ending a
    // transaction of its own also ends the savepoint that it holds inside it.
    /// True when the connection is in a transaction afterwards.
    bool Begin();
    void StartTransaction();
    void Commit();
    void Rollback();
    /// The last commit of a run.
    bool Finish();
    /// The host's connection on which it works.
    TUDAC_Database& Connection() const { return fConnection; }

    /// Raises on a database error.
    bool ExecSQL(const QString& sql);
    /// With the values of its "?" marks; a text runs prepared once however often it is given.
    bool ExecSQL(const QString& sql, DB::TParams params);
    /// Field 0 of the first row, null without a row.
    Variant GetValue(const QString& sql, DB::TParams params = {});
    // Field 0 of the first row; 0, the empty text or the invalid date without a row.
    int GetInt(const QString& sql);
    std::int64_t GetInt64(const QString& sql);
    QString GetString(const QString& sql);
    QDate GetDate(const QString& sql);
    /// False without a row too.
    bool IsNull(const QString& sql);
    /// Fields 0 and 1 of the first row; false, and both left alone, without a row.
    bool GetIntPair(const QString& sql, int& first, int& second);
    bool GetStringPair(const QString& sql, QString& first, QString& second);
    /// The rows of a select, read once from first to last.
    DB::CResult OpenCursor(const QString& sql);
    DB::CResult OpenCursor(const QString& sql, DB::TParams params);

    /// The keys of the devices of C_DEVICE that meet the condition (all for an empty one), in the server's order; the
    /// position is then the first.
    int LoadDeviceKeys(const QString& condition);
    int GetDeviceCount() const { return static_cast<int>(fDeviceKeys.size()); }
    void First() { fPosition = 0; }
    void Next() { ++fPosition; }
    bool Eof() const { return fPosition >= GetDeviceCount(); }
    /// The key at the position, as decimal text.
    QString GetDeviceKey() const;
    void ClearDeviceKeys();

    /// The devices of C_DEVICE that meet the condition, read-only; true when the query is open.
    bool OpenDeviceQuery(const QString& condition);
    TField* FieldByName(const QString& name) const;
    bool CloseDeviceQuery();

private:
    static QString DeviceSelect(const QString& condition);

    TUDAC_Database& fConnection;
    std::vector<std::int64_t> fDeviceKeys;
    int fPosition = 0;
    /// The transactions that this object has started, the innermost last.
    std::vector<std::unique_ptr<DB::CTransaction>> fOwnTransactions;
    /// Open while this object works inside a transaction that another has started.
    std::unique_ptr<DB::CTransaction> fSubtransaction;
    TCTL_Query* fQueryDevice;
};
