#pragma once

#include <cstddef>
#include <source_location>
#include <vector>

namespace UTL {

/// Fails with an assertion that names both numbers unless the index is below the count.
void RangeCheck(std::size_t index, std::size_t count, std::source_location where = std::source_location::current());

/// A vector whose indexes are checked.
template <class T>
class GSimpleVector : public std::vector<T> {
public:
    using std::vector<T>::vector;

    void Add(T item) { this->push_back(std::move(item)); }
    int Count() const { return static_cast<int>(this->size()); }

    decltype(auto) operator[](std::size_t index) {
        RangeCheck(index, this->size());
        return std::vector<T>::operator[](index);
    }
    decltype(auto) operator[](std::size_t index) const {
        RangeCheck(index, this->size());
        return std::vector<T>::operator[](index);
    }
};

} // namespace UTL
