#include "benchmarks/support/Benchmark.h"
#include "tests/support/Database.h"

#include "RO/SchemaUpdater.h"

namespace {

/// What every opening of an up-to-date database costs: the check of its format and the comparison with the
/// definitions, against the check and reading the same system tables alone.
const Bench::CBenchmark kSchemaCheck("schema-check", 3.0, [] {
    Test::CDatabases databases;
    auto& connection = databases.Connection;
    databases.Database.CheckDatabaseFormat();
    const auto catalogue = [&] {
        databases.Database.CheckDatabaseFormat();
        for (const char* sql :
             {"select RDB$RELATION_NAME from RDB$RELATIONS", "select RDB$INDEX_NAME from RDB$INDICES",
              "select RDB$CONSTRAINT_NAME from RDB$RELATION_CONSTRAINTS",
              "select RDB$GENERATOR_NAME from RDB$GENERATORS", "select RDB$TRIGGER_NAME from RDB$TRIGGERS",
              "select RDB$FIELD_NAME from RDB$FIELDS", "select RDB$PROCEDURE_NAME from RDB$PROCEDURES",
              "select RDB$EXCEPTION_NAME from RDB$EXCEPTIONS",
              "select C.RDB$RELATION_NAME, C.RDB$FIELD_NAME, F.RDB$CHARACTER_LENGTH from RDB$RELATION_FIELDS C "
              "join RDB$FIELDS F on F.RDB$FIELD_NAME = C.RDB$FIELD_SOURCE",
              "select S.RDB$FIELD_NAME from RDB$RELATION_CONSTRAINTS C join RDB$INDEX_SEGMENTS S "
              "on S.RDB$INDEX_NAME = C.RDB$INDEX_NAME"})
            for (auto rows = connection.Select(sql); rows.Next();)
                ;
    };
    return Bench::CResult{.Ours = Bench::Milliseconds([&] {
                              if (!databases.Database.CheckAndUpdateSchema().Changes.isEmpty())
                                  throw std::runtime_error("The new database is not up to date.");
                          }),
                          .Floor = Bench::Milliseconds(catalogue)};
});

} // namespace
