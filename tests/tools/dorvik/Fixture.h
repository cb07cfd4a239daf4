#pragma once

#include "Platform/Files.h"
#include "tests/support/Firebird.h"
#include "tests/support/Test.h"

/// A closed database of 2,000 reports, in a folder whose name is a trap for whoever parses it.
class DorvikTest : public testing::Test {
protected:
    void SetUp() override {
        Platform::MakeFolder(fFolder);
        fDatabase.Login.Database = fFolder + "Prüf DB.fdb";
        Fill();
    }

    void Fill() {
        fDatabase.Create();
        fDatabase.Execute("create table REPORT (TEXT varchar(40))");
        AddReports(2000);
    }

    void AddReports(int count) {
        fDatabase.Connect();
        fDatabase.Execute("execute block (N int = ?) as begin while (N > 0) do begin "
                          "insert into REPORT values (uuid_to_char(gen_uuid())); N = N - 1; end end",
                          count);
        fDatabase.Disconnect();
    }

    int CountReports() {
        fDatabase.Connect();
        const int count = fDatabase.SelectValue("select count(*) from REPORT").ToInt();
        fDatabase.Disconnect();
        return count;
    }

    QStringList Files() const {
        return QDir(fFolder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    const QString fFolder = TempPath("v1.0 -Restore (x)") + '/';
    const QString fBackup = fFolder + "Prüf_DB.fbk";
    TUDAC_Database fDatabase;
};
