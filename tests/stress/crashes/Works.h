#pragma once

// What the crash tests and the program that does the work for them share.

/// What a relabel turns each report into.
constexpr char kRelabelledKind[] = "DIN EN 50699";

/// Each of these selects one text that tells whether a work is there: before it, after it, or something else.
constexpr char kImportState[] =
    "select (select count(*) from CUSTOMER) || '/' || (select count(*) from DEVICE) || '/' || "
    "(select count(*) from TEST_REPORT) || '/' || (select count(*) from LOCATION) "
    "from RDB$DATABASE";
constexpr char kRelabelState[] = "select count(*) || '/' || (select count(*) from TEST_REPORT where F_TEST_KIND = "
                                 "'DIN EN 50699') from TEST_REPORT";
constexpr char kDatesState[] = "select count(NEXT_SAFETY_TEST) || '/' || "
                               "coalesce(sum(datediff(day, date '2000-01-01', NEXT_SAFETY_TEST)), 0) from DEVICE";
