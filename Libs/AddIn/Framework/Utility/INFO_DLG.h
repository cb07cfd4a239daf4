#pragma once

#include "Platform/Form.h"

namespace Ui {
class INFO_DLG;
}

/// Shows an add-in's product, maker and version. The right mouse button opens its files with Ctrl, and the support
/// functions with Shift.
class TINFO_DLG : public TForm {
    Q_OBJECT
public:
    explicit TINFO_DLG(QObject* owner = nullptr);
    ~TINFO_DLG() override;

    void Execute();

    // An empty text stands for the default.
    void SetCaptionText(const QString& text);
    void SetAddInForText(const QString& text);
    void SetWebHint(const QString& text);
    void SetMailHint(const QString& text);
    void SetMailSubject(const QString& text);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void BuildContents();
    void ShowVersionRecord();
    void ShowPictures();
    void SetColours();
    void BuildMenus();
    void UpdateSupportItems();
    void SetSupportMode(bool on);
    void PressLogo(bool pressed);

    std::unique_ptr<Ui::INFO_DLG> fUi;
    QMenu* fFileMenu = nullptr;
    QMenu* fSupportMenu = nullptr;
    QAction* fSupportModeItem = nullptr;
    QAction* fSupportFileItem = nullptr;
    QString fMailSubject;
    bool fIsLogoPressed = false;
};
