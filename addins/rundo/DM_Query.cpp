#include "addins/rundo/DM_Query.h"

#include "DB/Query.h"
#include "Platform/Events.h"

TDM_Query::TDM_Query(QObject* owner)
    : QObject(owner),
      fConnection(TUDAC_Database::Named("_VX")),
      fQueryDevice(new TCTL_Query(this, &TUDAC_Database::Named("_VX"))) {
    fQueryDevice->FetchMode = TCTL_Query::kFM_Unidirectional;
}

TDM_Query::~TDM_Query() {
    Platform::Guard([this] { Rollback(); });
    // Whatever is still open is rolled back, the innermost first.
    fSubtransaction.reset();
    while (!fOwnTransactions.empty())
        fOwnTransactions.pop_back();
}

bool TDM_Query::Begin() {
    if (!fConnection.IsConnected())
        fConnection.Connect();
    StartTransaction();
    return fConnection.IsConnected() && fConnection.InTransaction();
}

void TDM_Query::StartTransaction() {
    if (fConnection.InTransaction()) {
        if (!fSubtransaction)
            fSubtransaction = std::make_unique<DB::CTransaction>(fConnection);
    } else {
        fOwnTransactions.push_back(std::make_unique<DB::CTransaction>(fConnection));
    }
}

void TDM_Query::Commit() {
    if (fConnection.InTransaction() && !fOwnTransactions.empty()) {
        fOwnTransactions.back()->Commit();
        fOwnTransactions.pop_back();
        // A savepoint inside it has ended with it.
        if (fOwnTransactions.empty())
            fSubtransaction.reset();
    } else if (fSubtransaction) {
        fSubtransaction->Commit();
        fSubtransaction.reset();
    }
}

void TDM_Query::Rollback() {
    if (fConnection.InTransaction() && !fOwnTransactions.empty()) {
        fOwnTransactions.back()->Rollback();
        fOwnTransactions.pop_back();
        if (fOwnTransactions.empty())
            fSubtransaction.reset();
    } else if (fSubtransaction) {
        fSubtransaction->Rollback();
        fSubtransaction.reset();
    }
}

bool TDM_Query::Finish() {
    Commit();
    return !fConnection.IsConnected();
}

bool TDM_Query::ExecSQL(const QString& sql) {
    fConnection.Execute(sql);
    return true;
}

bool TDM_Query::ExecSQL(const QString& sql, DB::TParams params) {
    fConnection.ExecuteWith(sql, params);
    return true;
}

Variant TDM_Query::GetValue(const QString& sql, DB::TParams params) {
    auto rows = fConnection.SelectWith(sql, params);
    return rows.Next() ? rows[0] : Variant(nullptr);
}

int TDM_Query::GetInt(const QString& sql) {
    return fConnection.SelectValue(sql).ToInt();
}

std::int64_t TDM_Query::GetInt64(const QString& sql) {
    return fConnection.SelectValue(sql).ToInt64();
}

QString TDM_Query::GetString(const QString& sql) {
    return fConnection.SelectValue(sql).ToString();
}

QDate TDM_Query::GetDate(const QString& sql) {
    return fConnection.SelectValue(sql).ToDate();
}

bool TDM_Query::IsNull(const QString& sql) {
    auto rows = fConnection.Select(sql);
    return rows.Next() && rows[0].IsNull();
}

bool TDM_Query::GetIntPair(const QString& sql, int& first, int& second) {
    auto rows = fConnection.Select(sql);
    if (!rows.Next())
        return false;
    first = rows[0].ToInt();
    second = rows[1].ToInt();
    return true;
}

bool TDM_Query::GetStringPair(const QString& sql, QString& first, QString& second) {
    auto rows = fConnection.Select(sql);
    if (!rows.Next())
        return false;
    first = rows[0].ToString();
    second = rows[1].ToString();
    return true;
}

DB::CResult TDM_Query::OpenCursor(const QString& sql) {
    return fConnection.Select(sql);
}

DB::CResult TDM_Query::OpenCursor(const QString& sql, DB::TParams params) {
    return fConnection.SelectWith(sql, params);
}

QString TDM_Query::DeviceSelect(const QString& condition) {
    return "select DEV_ID from C_DEVICE" + (condition.isEmpty() ? QString() : " where " + condition);
}

int TDM_Query::LoadDeviceKeys(const QString& condition) {
    ClearDeviceKeys();
    for (auto rows = fConnection.Select(DeviceSelect(condition)); rows.Next();)
        fDeviceKeys.push_back(rows[0].ToInt64());
    return GetDeviceCount();
}

QString TDM_Query::GetDeviceKey() const {
    return QString::number(fDeviceKeys.at(fPosition));
}

void TDM_Query::ClearDeviceKeys() {
    fDeviceKeys.clear();
    fPosition = 0;
}

bool TDM_Query::OpenDeviceQuery(const QString& condition) {
    fQueryDevice->Close();
    fQueryDevice->SetSQL(DeviceSelect(condition));
    fQueryDevice->Open();
    return fQueryDevice->IsActive();
}

TField* TDM_Query::FieldByName(const QString& name) const {
    return fQueryDevice->FieldByName(name);
}

bool TDM_Query::CloseDeviceQuery() {
    if (fQueryDevice->IsActive()) {
        if (fQueryDevice->State() != kDS_Browse)
            fQueryDevice->Cancel();
        fQueryDevice->Close();
    }
    ClearDeviceKeys();
    return true;
}
