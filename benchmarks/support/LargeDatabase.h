#pragma once

namespace Test {
class CDatabases;
}

namespace Bench {

/// A database as a large testing company has it: customers of very different sizes, devices of 500 types, about
/// five reports a device, and a due date of a task kind that no type lists for every fourth device.
struct CSize {
    int Customers;
    int Devices;
};
inline constexpr CSize kLarge{20'005, 200'200};
/// The same spread at a hundredth of the size, for what must cost the same per device at any size.
inline constexpr CSize kSmall{205, 2'002};

/// Puts a database of that size in place of the data database, which it disconnects and connects again. It is made
/// once per run of ./bench, in minutes, and kept beside the benchmark programs.
void UseLargeDatabase(Test::CDatabases& databases, CSize size = kLarge);

} // namespace Bench
