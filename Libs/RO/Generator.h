#pragma once

#include <QString>

#include <cstdint>

namespace RO {

class ADatabase;

/// A generator of the database's definition, by its number: its next value is a number that no other connection
/// gets, also inside a transaction that is rolled back.
class CGeneratorItem {
public:
    /// Raises for a number that the definition lacks.
    CGeneratorItem(ADatabase& database, int number);

    int getNumber() const { return fNumber; }
    const QString& getName() const { return fName; }
    /// Counts on by the step and answers the new value.
    std::int64_t GetNextValue(std::int64_t step = 1);
    /// Without counting on.
    std::int64_t GetValue();
    void SetValue(std::int64_t value);

private:
    ADatabase& fDatabase;
    int fNumber;
    QString fName;
};

} // namespace RO
