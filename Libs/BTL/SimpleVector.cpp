#include "BTL/SimpleVector.h"

#include "BTL/Assert.h"

void UTL::RangeCheck(std::size_t index, std::size_t count, std::source_location where) {
    if (index >= count)
        Fail(QString("SimpleVector out of range. Index = %1, Size = %2").arg(qsizetype(index)).arg(count), where);
}
