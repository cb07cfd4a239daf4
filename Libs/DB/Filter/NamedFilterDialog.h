#pragma once

#include "Platform/Form.h"

namespace Ui {
class NamedFilterDialog;
}

namespace DB {

class CFilterManager;

/// Stores a list's filter under a name, and applies or deletes stored ones. Ends with OK when one was applied.
class TNamedFilterDialog : public TForm {
public:
    explicit TNamedFilterDialog(CFilterManager& filter);
    ~TNamedFilterDialog() override;

private:
    void ListFilters();
    void UpdateControls();
    void Apply();
    void Save();
    void Delete();

    std::unique_ptr<Ui::NamedFilterDialog> fUi;
    CFilterManager& fFilter;
};

} // namespace DB
