#pragma once

// The fuzz build's compiler lacks the built-in that the standard library's <source_location> needs; this gives the
// same class from the older built-ins. Included before everything else, and only where that built-in is missing.
#if defined(__clang__) && !__has_builtin(__builtin_source_location)

namespace std {

struct source_location {
    static constexpr source_location current(const char* file = __builtin_FILE(),
                                             const char* function = __builtin_FUNCTION(),
                                             unsigned line = __builtin_LINE(), unsigned column = __builtin_COLUMN()) {
        source_location where;
        where.fFile = file;
        where.fFunction = function;
        where.fLine = line;
        where.fColumn = column;
        return where;
    }

    constexpr const char* file_name() const noexcept { return fFile; }
    constexpr const char* function_name() const noexcept { return fFunction; }
    constexpr unsigned line() const noexcept { return fLine; }
    constexpr unsigned column() const noexcept { return fColumn; }

private:
    const char* fFile = "";
    const char* fFunction = "";
    unsigned fLine = 0;
    unsigned fColumn = 0;
};

} // namespace std

#endif
