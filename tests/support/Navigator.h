#pragma once

#include "tests/support/Database.h"
#include "tests/support/Form.h"

namespace Test {

/// Appends a row through the dialog's navigator of that name, as a user does: the values are typed into its fields,
/// and the row is posted.
void InsertThrough(Form& dialog, const QString& navigator, const TValues& values);

} // namespace Test
