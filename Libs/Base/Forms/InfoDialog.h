#pragma once

/// Shows the product's name, version and vendor.
void ExecuteInfoDialog();
