#pragma once

#include "BTL/FormCreator.h"
#include "Platform/Exception.h"
#include "Platform/Form.h"

#include <QTimer>

#include <chrono>

namespace Ui {
class ProgressDLG;
}

class TCTL_Label;

/// Ends a long operation that the user has cancelled.
class EProgressException : public EAbort {};

/// The window that shows how far a long operation has come and lets the user cancel it.
///
/// Stepping and setting a text handle pending events, so other handlers may run inside these calls. A tight loop
/// may call them for every record: events are then handled only as often as the eye can follow.
class TProgressDLG : public TForm {
    Q_OBJECT
public:
    explicit TProgressDLG(QObject* owner = nullptr);
    ~TProgressDLG() override;

    /// Shows only the parts that have content: the bar for a maximum, the texts, the memo for `lines`.
    /// A width of 0 keeps the present one.
    void Prepare(int max, bool raiseOnCancel, bool showCancel, const QString& caption, const QString& text1 = {},
                 const QString& text2 = {}, const QStringList* lines = nullptr, int width = 0);
    /// Shows the window at position 0; a maximum of 0 keeps the prepared one.
    void Start(int max = 0);
    void Stop();
    void Show() override;

    int GetMax() const;
    void SetMax(int max);
    int GetPosition() const;
    // These two end with `Poll`.
    void SetPosition(int position);
    void IncPosition(int count = 1);
    /// Lets the timer move the bar to `target` in steps.
    void AnimateTo(int target, int step);

    void SetText1(const QString& text);
    void SetText2(const QString& text);

    /// Lets the window repaint and its buttons work.
    void HandleEvents();
    /// `HandleEvents`, then `CheckCancel`.
    void Poll();
    /// Raises `EProgressException` when the user has cancelled and `Prepare` asked for that.
    void CheckCancel() const;
    /// True after either button or the close box.
    bool IsCancelled() const { return fCancelled; }

    void SetProgressBar(bool show);
    void SetShowOk(bool show);
    void SetShowCancel(bool show);
    void SetShowPanel(QWidget* panel, bool show);
    /// The least width; the window grows with its texts.
    void SetWidth(int width);

    // Their texts carry marks unless `SetTextHasAttributes` turns that off, as file names need.
    TCTL_Label& Label1() const;
    TCTL_Label& Label2() const;

    TNotifyEvent OnTimer;
    TNotifyEvent OnReachedMax;
    TNotifyEvent OnUserOk;
    TNotifyEvent OnUserCancel;

    /// Where progress windows have their top; 0 centres them on the screen.
    static int smTop;

protected:
    void FormShow() override;
    void FormClose(ECloseAction& action) override;
    void FormHide() override;

    virtual void fBtn_CancelClick();
    virtual void fTimerTimer();
    void Cancel();
    /// Fits the window to its visible panels.
    void ArrangePanels();

    /// Each panel has a horizontal layout, to which a descendant may add labels.
    QWidget* Panel(int number) const;

    QTimer fTimer;

private:
    /// Allows a few events in quick succession, and beyond those one per interval.
    class CThrottle {
    public:
        bool Allows();

    private:
        std::chrono::steady_clock::time_point fBusyUntil;
    };

    void SetText(TCTL_Label& label, const QString& text, CThrottle& throttle);
    int NeededWidth() const;
    void Refresh();
    void PlaceOnScreen();
    void SuppressCursors(bool suppress);

    std::unique_ptr<Ui::ProgressDLG> fUi;
    // Apart, so that busy stepping never holds back the text that announces the next long phase.
    CThrottle fStepThrottle;
    CThrottle fText1Throttle;
    CThrottle fText2Throttle;
    int fWidth = 0;
    int fTarget = 0;
    int fStep = 0;
    bool fCancelled = false;
    bool fRaiseOnCancel = false;
    bool fSuppressesCursors = false;
};

/// A progress window for whoever needs only one.
extern BTL::GAuto_FormCreator<TProgressDLG> gProgressDLG;
