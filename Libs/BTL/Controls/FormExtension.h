#pragma once

class TForm;

namespace BTL {

/// What a form of any base class can be given: it remembers where the user left the form.
class CFormExtension {
public:
    explicit CFormExtension(TForm& form) : fForm(form) {}
    virtual ~CFormExtension() = default;

    virtual void LoadPlacement(bool grids);
    virtual void SavePlacement(bool grids);
    virtual void LoadGridsOnly();
    /// Lets the focused control leave and enter again.
    virtual void ReactivateControl();

protected:
    TForm& fForm;
};

} // namespace BTL
