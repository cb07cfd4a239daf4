#pragma once

#include "RO/Database.h"
#include "tests/support/Test.h"

enum EClassNo {
    kLocation = 5,
    kManufacturer = 6,
    kDevType = 9,
    kDevice = 10,
    kReport = 25,
    kReports = 26,
    kReportItem = 27,
    kReportItems = 28,
    kResult = 29,
    kResults = 30,
};

/// The engine on new databases of the shipped definitions, each made when it is first asked for.
class EngineTest : public testing::Test {
protected:
    RO::ADatabase& Db() { return Named("Data", "Data"); }
    RO::ADatabase& SecondDb() { return Named("Second", "Data"); }
    RO::ADatabase& AdminDb() { return Named("Admin", "Admin"); }
    TUDAC_Database& Sql() { return Db().Connection(); }
    int Count(const QString& rows) { return Sql().SelectValue("select count(*) from " + rows).ToInt(); }

    RO::CRecordPtr NewDevice(const QString& number);
    /// With one item for each text, which has one result of the same text.
    RO::CRecordPtr NewReport(RO::ARecord& device, const QStringList& texts);
    static RO::CRecordPtr Saved(RO::CRecordPtr record);
    /// The stored results, each as its item's number, its item's text and its own text.
    static QStringList Results(RO::ADatabase& database);
    QStringList Results() { return Results(Db()); }

    template <class Error = EDatabaseError>
    static Error ErrorOf(const std::function<void()>& work) {
        try {
            work();
        } catch (const Error& error) {
            return error;
        }
        throw std::logic_error("No error was raised.");
    }

private:
    struct COpenDatabase {
        TUDAC_Database Connection;
        std::unique_ptr<RO::ADatabase> Database;
    };

    RO::ADatabase& Named(const QString& name, const QString& definitions);

    std::map<QString, COpenDatabase> fDatabases;
};
