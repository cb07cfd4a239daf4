#pragma once

#include "AddIn/Framework/Utility/Cardo.h"

namespace Quenta {

/// What the separation does: whether it acts at all, whether it asks after a test, which reports count, and which
/// of the two labels it writes. Its keys stand in the section "SPECIFIC" of the add-in's settings.
class CCardo : public AWU::CCardo {
public:
    static constexpr int kRepeatTest = 0;
    static constexpr int kRepairTest = 1;

    /// Loads the add-in's settings file at once.
    CCardo();

    bool GetActive() const { return fActive; }
    bool GetShowDialogAfterTest() const { return fShowDialogAfterTest; }
    /// `kRepeatTest` or `kRepairTest`.
    int GetChoice() const { return fChoice; }
    QString GetRepairLabel() const { return fRepairLabel; }
    QString GetRepeatLabel() const { return fRepeatLabel; }
    /// The label that the choice writes; empty for any other choice.
    QString GetChosenLabel() const;
    bool GetWithoutTestKind() const { return fWithoutTestKind; }

    void SetActive(bool active) { Change(fActive, active); }
    void SetShowDialogAfterTest(bool show) { Change(fShowDialogAfterTest, show); }
    void SetChoice(int choice) { Change(fChoice, choice); }
    void SetRepairLabel(const QString& label) { Change(fRepairLabel, label); }
    void SetRepeatLabel(const QString& label) { Change(fRepeatLabel, label); }
    void SetWithoutTestKind(bool on) { Change(fWithoutTestKind, on); }

protected:
    void ReadSpecific() override;
    void WriteSpecific() override;

private:
    int fVersion = 0;
    bool fActive = true;
    bool fShowDialogAfterTest = true;
    int fChoice = kRepeatTest;
    QString fRepairLabel = "DIN EN 50678";
    QString fRepeatLabel = "DIN EN 50699";
    /// Kept at the precision in which it is stored.
    float fLogCreated = 0;
    bool fWithoutTestKind = false;
};

} // namespace Quenta
