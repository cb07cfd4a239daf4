#pragma once

#include "Platform/Form.h"

#include <memory>

namespace Ui {
class ZLM_Start;
}

/// The main form: logs in to the two databases, opens the tool's windows, and starts the backup and repair programs
/// with the application database's login.
class TZLM_Start : public TForm {
    Q_OBJECT
public:
    explicit TZLM_Start(QObject* owner = nullptr);
    ~TZLM_Start() override;

    /// Follows the two connections.
    void UpdateButtons();

protected:
    void FormShow() override;
    /// Ctrl+F11 opens the translation dialog.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void fBtn_Login_DBClick();
    void fBtn_Login_AdminDBClick();
    void fBtn_DorvikClick();
    void fBtn_HestroClick();
    /// Hands the program the application database's login, which it needs for itself: the connection is closed first.
    void StartWithLogin(const QString& program, bool passwordOnCommandLine);
    /// Runs `work` with this form hidden.
    void Beside(const std::function<void()>& work);

    const std::unique_ptr<Ui::ZLM_Start> fUi;
};
