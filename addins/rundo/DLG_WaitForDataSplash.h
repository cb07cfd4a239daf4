#pragma once

#include "BTL/Cursor.h"

#include <QDialog>

class QLabel;

/// The borderless window that says that data are loading; the hourglass shows as long as it does.
class TWaitForDataSplashDLG : public QDialog {
    Q_OBJECT
public:
    TWaitForDataSplashDLG();

    QLabel* fLabel;

private:
    BTL::CHourGlassCursor fCursor;
};

/// Shows the splash for a scope. Scopes nest: the outermost one shows it, and it closes when that one ends.
class CWaitForDataSplash {
public:
    /// -1 keeps the splash's own text.
    explicit CWaitForDataSplash(bool show = true, int textId = -1);
    CWaitForDataSplash(const CWaitForDataSplash&) = delete;
    ~CWaitForDataSplash();

    /// The splash that shows, or null.
    static TWaitForDataSplashDLG* Shown();

private:
    TWaitForDataSplashDLG* fSplash = nullptr;
};
