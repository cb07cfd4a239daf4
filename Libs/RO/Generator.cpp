#include "RO/Generator.h"

#include "RO/Database.h"

namespace RO {

CGeneratorItem::CGeneratorItem(ADatabase& database, int number)
    : fDatabase(database), fNumber(number), fName(database.GeneratorName(number)) {}

std::int64_t CGeneratorItem::GetNextValue(std::int64_t step) {
    return fDatabase.IncGenerator(fNumber, step);
}

std::int64_t CGeneratorItem::GetValue() {
    return fDatabase.GetGeneratorValue(fNumber);
}

void CGeneratorItem::SetValue(std::int64_t value) {
    fDatabase.SetGeneratorValue(fNumber, value);
}

CGeneratorItem ADatabase::getGeneratorItem(int number) {
    return CGeneratorItem(*this, number);
}

} // namespace RO
