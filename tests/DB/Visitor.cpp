// A second process for the tests. It adds a row to the table T of a database and prints how many there are then.
// Without a path it makes a database of its own, as a user who is not root.

#include "DB/Database.h"

#include <QTemporaryDir>

#include <grp.h>
#include <iostream>
#include <unistd.h>

namespace {

void BecomeOrdinaryUser() {
    constexpr int kNobody = 65534;
    if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0))
        throw Exception("The user cannot be changed.");
    qunsetenv("FIREBIRD");
    qunsetenv("FIREBIRD_LOCK");
}

void Visit(TUDAC_Database& database) {
    database.Connect();
    database.Execute("insert into T (ID) values (4711)");
    std::cout << database.SelectValue("select count(*) from T").ToInt() << std::endl;
}

void VisitOwnDatabase() {
    BecomeOrdinaryUser();
    const QTemporaryDir folder("/tmp/praximo-test-XXXXXX");
    TUDAC_Database database;
    database.Login.Database = folder.filePath("Own.fdb");
    database.Create(false);
    database.Execute("create table T (ID integer, NAME varchar(10))");
    Visit(database);
    database.Disconnect();
    QFile::setPermissions(database.Login.Database, QFile::ReadOwner);
    database.Connect();
}

} // namespace

int main(int argc, char** argv) try {
    if (argc < 2) {
        VisitOwnDatabase();
    } else {
        TUDAC_Database database;
        database.Login.Database = QFile::decodeName(argv[1]);
        Visit(database);
    }
} catch (const std::exception& error) {
    std::cout << error.what() << std::endl;
    return 1;
}
