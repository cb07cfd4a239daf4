#pragma once

#include "BTL/Controls/ProgressDLG.h"

namespace BTL {

/// A progress window for the length of a scope: however the scope is left, the window goes.
class CProgressDialog {
public:
    TProgressDLG& Form() const { return *fForm; }

    /// See `TProgressDLG::Prepare`.
    void Prepare(int max, bool raiseOnCancel, bool showCancel, const QString& caption, const QString& text1 = {},
                 const QString& text2 = {}, const QStringList* lines = nullptr, int width = 0) {
        fForm->Prepare(max, raiseOnCancel, showCancel, caption, text1, text2, lines, width);
    }
    void Start(int max = 0) { fForm->Start(max); }
    void Stop() { fForm->Stop(); }

    void setMax(int max) { fForm->SetMax(max); }
    void setPosition(int position) { fForm->SetPosition(position); }
    void IncPosition(int count = 1) { fForm->IncPosition(count); }
    void setText1(const QString& text) { fForm->SetText1(text); }
    void setText2(const QString& text) { fForm->SetText2(text); }
    void setWidth(int width) { fForm->SetWidth(width); }

    /// Lets the cancel button work first, so that it is heard also by a loop that seldom steps. Never raises.
    bool getUserCancel() {
        fForm->HandleEvents();
        return fForm->IsCancelled();
    }
    void setOnUserCancel(TNotifyEvent handler) { fForm->OnUserCancel = std::move(handler); }

private:
    Platform::GOwned<TProgressDLG> fForm = Platform::Create<TProgressDLG>();
};

} // namespace BTL
