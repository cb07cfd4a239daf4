#pragma once

#include <QString>

/// Shows the product's name and version while the program starts.
void InitSplash();
/// What the start is busy with; shown at once.
void SetSplashStatus(const QString& text);
void CloseSplash();
/// The same window as the "about" box.
void OpenSplash();

/// Gives the program an icon in the notification area.
void ShowTrayIcon();
