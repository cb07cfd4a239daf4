#pragma once

#include <QString>

#include <optional>

class QLineEdit;

namespace BTL {

class ATextVerifier;

/// Keeps an edit's text acceptable: a key that spoils it is taken back, any other such change empties the edit.
class ATextValidator {
public:
    virtual ~ATextValidator() = default;

    /// Remembers text and selection for the change that may follow.
    void OnKeyDown(QLineEdit& edit);
    void OnChange(QLineEdit& edit);
    /// Completes the text when the user leaves the edit.
    virtual void OnExit(QLineEdit& /*edit*/) {}
    virtual bool IsValid(const QString& text) const = 0;

    /// Forgets the remembered state when the edit is another than the last one.
    void Attach(const QLineEdit* edit);

protected:
    void CorrectWith(QLineEdit& edit, const ATextVerifier& verifier);

private:
    /// An acceptable text with its selection, which runs from the anchor to the caret.
    struct CState {
        QString Text;
        int Anchor;
        int Caret;
    };

    void SaveState(const QLineEdit& edit);
    void RestoreState(QLineEdit& edit) const;

    const QLineEdit* fEdit = nullptr;
    std::optional<CState> fSaved;
    bool fActive = true;
};

/// Whole numbers; leaving the edit brings the number into the range, unless the limits are equal.
class CNumberTextValidator : public ATextValidator {
public:
    CNumberTextValidator(double minimum, double maximum) : Minimum(minimum), Maximum(maximum) {}

    void OnExit(QLineEdit& edit) override;
    bool IsValid(const QString& text) const override;

    bool Required = true;
    double Minimum;
    double Maximum;
};

/// Decimal numbers.
class CFloatTextValidator : public CNumberTextValidator {
public:
    using CNumberTextValidator::CNumberTextValidator;

    bool IsValid(const QString& text) const override;
};

/// Amounts of money.
class CCurrencyTextValidator : public ATextValidator {
public:
    bool IsValid(const QString& text) const override;
};

/// Times of day.
class CTimeTextValidator : public ATextValidator {
public:
    bool IsValid(const QString& text) const override;
};

/// Dates; leaving the edit makes a full date of the text.
class CDateTextValidator : public ATextValidator {
public:
    void OnExit(QLineEdit& edit) override;
    bool IsValid(const QString& text) const override;
};

} // namespace BTL
