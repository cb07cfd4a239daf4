#pragma once

#include <QString>

namespace BTL {

/// True for a lone "-" or "+".
bool IsSign(const QString& text);

/// Knows one syntax: whether a text may stand in an edit while it is typed, and how to complete it.
class ATextVerifier {
public:
    virtual ~ATextVerifier() = default;

    virtual bool IsValid(const QString& /*text*/) const { return true; }
    /// True when the text was changed.
    virtual bool Correct(QString& /*text*/) const { return false; }
};

/// Whole numbers. Only `Correct` applies the range; equal limits mean that there is none.
class CNumberTextVerifier : public ATextVerifier {
public:
    CNumberTextVerifier(double minimum, double maximum) : fMinimum(minimum), fMaximum(maximum) {}

    bool IsValid(const QString& text) const override;
    bool Correct(QString& text) const override;

protected:
    double Clamp(double value) const;

private:
    double fMinimum;
    double fMaximum;
};

/// Decimal numbers with a comma or a point.
class CFloatTextVerifier : public CNumberTextVerifier {
public:
    using CNumberTextVerifier::CNumberTextVerifier;

    bool IsValid(const QString& text) const override;
    bool Correct(QString& text) const override;
};

/// Decimal numbers with a unit that may stand anywhere, once.
class CUnitTextVerifier : public CFloatTextVerifier {
public:
    explicit CUnitTextVerifier(const QString& unit) : CFloatTextVerifier(0, 0), fUnit(unit) {}

    bool IsValid(const QString& text) const override;

private:
    QString fUnit;
};

/// Amounts of money.
class CCurrencyTextVerifier : public CUnitTextVerifier {
public:
    CCurrencyTextVerifier();
};

/// A syntax of parts with a separator between them.
class ATextVerifierWithSeperator : public ATextVerifier {
protected:
    explicit ATextVerifierWithSeperator(QChar separator) : fSeparator(separator) {}

    QChar fSeparator;
};

/// Times of up to three parts. A text with the wildcards "%" or "_" is not checked.
class CTimeTextVerifier : public ATextVerifierWithSeperator {
public:
    CTimeTextVerifier() : ATextVerifierWithSeperator(u':') {}

    bool IsValid(const QString& text) const override;
    virtual bool IsPartValid(int value, int index) const;

protected:
    using ATextVerifierWithSeperator::ATextVerifierWithSeperator;
};

/// Dates of up to three parts. `Correct` takes the missing parts from today.
class CDateTextVerifier : public CTimeTextVerifier {
public:
    CDateTextVerifier();

    bool IsValid(const QString& text) const override;
    bool Correct(QString& text) const override;
    bool IsPartValid(int value, int index) const override;
};

} // namespace BTL
