#pragma once

class TCTL_Query;

namespace DB {

/// Lets the user sort a query by up to four columns; true after OK, when the query has its new order.
bool ExecuteSortDialog(TCTL_Query& query);

} // namespace DB
