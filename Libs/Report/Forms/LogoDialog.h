#pragma once

namespace FR {

/// Lets the user choose or remove the logo of all reports.
void ExecuteLogoDialog();

} // namespace FR
