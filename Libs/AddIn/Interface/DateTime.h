#pragma once

#include "Platform/DateTime.h"

#include <cstdint>

namespace KW {

/// A date and time in plain numbers, as field values cross between the host and the add-ins by address.
///
/// Empty (all 0) is no date; invalid (all 0xFFFF) is a value that could not be read. Both clear a field they are
/// written to.
struct CDateTime {
    std::uint16_t Year = 0;
    std::uint16_t Month = 0;
    std::uint16_t Day = 0;
    std::uint16_t Hour = 0;
    std::uint16_t Minute = 0;
    std::uint16_t Second = 0;
    std::uint16_t Millisecond = 0;

    CDateTime() = default;
    explicit CDateTime(TDateTime value) { AssignFrom(value); }

    void Clear() { *this = CDateTime(); }
    bool IsEmpty() const { return AllAre(0); }
    bool IsDateEmpty() const { return Year == 0 && Month == 0 && Day == 0; }
    void SetInvalid() { Year = Month = Day = Hour = Minute = Second = Millisecond = 0xFFFF; }
    /// An empty record is valid.
    bool IsValid() const { return !AllAre(0xFFFF); }

    /// The null date-time 0.0 gives 30 December 1899, midnight; a reader that must tell a missing date tests for null.
    void AssignFrom(TDateTime value);
    /// The year as it stands. Raises `EConvertError` for a part out of range, year 0 included.
    TDateTime ToDateTime() const;
    /// The date part alone, 0.0 when it is empty. A year below 100 is read as 2000-2049 or 1950-1999.
    TDateTime DateToDateTime() const;
    /// The date as the user reads it; an empty date part gives the time of midnight.
    QString DateToText() const;

    bool operator==(const CDateTime&) const = default;

private:
    bool AllAre(std::uint16_t value) const {
        return Year == value && Month == value && Day == value && Hour == value && Minute == value && Second == value &&
               Millisecond == value;
    }
};

static_assert(sizeof(CDateTime) == 14);

} // namespace KW
