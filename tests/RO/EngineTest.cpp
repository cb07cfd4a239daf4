#include "tests/RO/EngineTest.h"

RO::ADatabase& EngineTest::Named(const QString& name, const QString& definitions) {
    auto& [connection, database] = fDatabases[name];
    if (!database) {
        auto def = std::make_unique<RO::ADatabaseDef>(InstallationPath("ProgramData/DBDef/" + definitions));
        connection.Login.Database = TempPath(name + ".fdb");
        connection.Create(false);
        connection.ExecuteScript(def->CreateScript());
        database = std::make_unique<RO::ADatabase>(connection, std::move(def));
        database->SecretKeyFile = TempPath("Secrets.key");
        database->CheckDatabaseFormat();
    }
    return *database;
}

RO::CRecordPtr EngineTest::NewDevice(const QString& number) {
    auto device = Db().CreateRecord(kDevice);
    device->Set("DEV_NO", number);
    return device;
}

RO::CRecordPtr EngineTest::NewReport(RO::ARecord& device, const QStringList& texts) {
    auto report = Db().CreateRecord(kReport);
    report->setObject(0, &device);
    for (const QString& text : texts) {
        const auto item = Db().CreateRecord(kReportItem), result = Db().CreateRecord(kResult);
        item->Set("WS_DSCR", text);
        result->Set("DSCR", text);
        item->GetContainer(kResults)->Add(result.get());
        report->GetContainer(kReportItems)->Add(item.get());
    }
    return report;
}

RO::CRecordPtr EngineTest::Saved(RO::CRecordPtr record) {
    record->Save();
    return record;
}

QStringList EngineTest::Results(RO::ADatabase& database) {
    auto rows = database.Connection().Select(
        "select I.ITEM_NO || ' ' || I.WS_DSCR || ' ' || R.DSCR from TEST_RSLT R join TEST_REPORT_ITEM I "
        "on I.REPORT_ID = R.REPORT_ID and I.ITEM_NO = R.REPORT_ITEM_NO order by I.REPORT_ID, I.ITEM_NO");
    QStringList results;
    while (rows.Next())
        results << rows[0].ToString();
    return results;
}
