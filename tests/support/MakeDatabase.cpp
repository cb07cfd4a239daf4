// Makes the template of a database for the tests: MakeDatabase DEFINITION_FOLDER FILE

#include "Platform/Files.h"
#include "RO/Database.h"

#include <QFile>

#include <iostream>

int main(int argc, char** argv) try {
    if (argc != 3)
        throw std::runtime_error("Usage: MakeDatabase DEFINITION_FOLDER FILE");
    const RO::ADatabaseDef def(QFile::decodeName(argv[1]));
    DB::CDbLoginData login;
    login.Database = QFile::decodeName(argv[2]);

    // This program is rebuilt far more often than the definitions change.
    const auto script = def.CreateScript().toUtf8();
    const auto scriptFile = login.Database + ".sql";
    if (!QFile::exists(login.Database) || !QFile::exists(scriptFile) || Platform::ReadFile(scriptFile) != script) {
        QFile::remove(login.Database);
        RO::CreateDatabase(login, def);
    }
    Platform::WriteFile(scriptFile, script);
    return 0;
} catch (const std::exception& error) {
    std::cerr << error.what() << '\n';
    return 1;
}
