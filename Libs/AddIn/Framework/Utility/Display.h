#pragma once

#include "BTL/Controls/ProgressDLG.h"
#include "Platform/Form.h"

#include <QStringList>

#include <memory>

namespace Ui {
class AWU_DLG_Measure;
}

namespace BTL {
class CFormExtension;
}

namespace AWU {

/// What an instrument waits for or measures: its name first, then its titles, and the unit of its value.
struct CMeasurement {
    QStringList Texts;
    /// The title that is shown, an index into `Texts`.
    int TextIndex = 1;
    QString Unit;

    QString Name() const { return Texts.value(0); }
    QString Title() const { return Texts.value(TextIndex); }
};

/// The whole seconds still to go of `total` milliseconds; a part of a second counts as one.
int RemainingSeconds(int total, int elapsed);

/// Shows how long a measurement will still take, and at its end the value. This one shows nothing. Times are in
/// milliseconds; the description belongs to the caller.
class ADisplay {
public:
    virtual ~ADisplay() = default;

    virtual void Show() {}
    virtual void Hide() {}
    virtual bool IsCancelled() { return false; }
    virtual void SetMeasurement(const CMeasurement* /*measurement*/) {}
    virtual void StartWait(int /*total*/) {}
    virtual void StartMeasure(int /*total*/) {}
    virtual void SetWaitTime(int /*elapsed*/) {}
    virtual void SetMeasureTime(int /*elapsed*/) {}
    virtual void SetValue(const QString& /*value*/, int /*elapsed*/) {}
};

/// The small window of a measurement: a bar with the seconds still to go, and the value in large letters.
class TAWU_DLG_Measure : public TForm {
    Q_OBJECT
public:
    explicit TAWU_DLG_Measure(QObject* owner = nullptr);
    ~TAWU_DLG_Measure() override;

    /// Set by the cancel button; the caller asks for it.
    bool IsCancelled() const { return fCancelled; }
    void SetMeasurement(const CMeasurement* measurement);
    void Start(int total, int textId);
    void SetTime(int elapsed);
    void SetValue(const QString& value, int elapsed);

protected:
    void FormShow() override;
    void FormHide() override;

private:
    std::unique_ptr<Ui::AWU_DLG_Measure> fUi;
    std::unique_ptr<BTL::CFormExtension> fExtension;
    const CMeasurement* fMeasurement = nullptr;
    bool fCancelled = false;
    int fTemplate = 0;
};

/// Shows a measurement in `TAWU_DLG_Measure`.
class CDisplay : public ADisplay {
public:
    CDisplay();
    ~CDisplay() override;

    void Show() override;
    void Hide() override;
    bool IsCancelled() override;
    void SetMeasurement(const CMeasurement* measurement) override;
    void StartWait(int total) override;
    void StartMeasure(int total) override;
    void SetWaitTime(int elapsed) override;
    void SetMeasureTime(int elapsed) override;
    void SetValue(const QString& value, int elapsed) override;

private:
    TAWU_DLG_Measure& Dialog();

    Platform::GOwned<TAWU_DLG_Measure> fDialog;
};

/// Shows a long measurement in the progress window, once it has run for a moment; short ones show nothing.
class CAddInDisplay : public ADisplay {
public:
    CAddInDisplay();
    ~CAddInDisplay() override;

    void Show() override;
    void Hide() override;
    bool IsCancelled() override;
    void SetMeasurement(const CMeasurement* measurement) override { fMeasurement = measurement; }
    void StartWait(int total) override;
    void StartMeasure(int total) override;
    void SetWaitTime(int elapsed) override;
    void SetMeasureTime(int elapsed) override;
    void SetValue(const QString& value, int elapsed) override;

private:
    TProgressDLG& Progress();
    bool IsLong(int elapsed);
    void Prepare(int total, int textId, const QString& text2);

    Platform::GOwned<TProgressDLG> fProgress;
    const CMeasurement* fMeasurement = nullptr;
};

} // namespace AWU
