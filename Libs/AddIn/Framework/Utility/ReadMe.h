#pragma once

#include "Platform/Form.h"

namespace Ui {
class DLG_FirstUseInfo;
class DLG_ReadMe;
} // namespace Ui

namespace AWU {

/// Shows one of the add-in's documents.
class TDLG_ReadMe : public TForm {
    Q_OBJECT
public:
    explicit TDLG_ReadMe(QObject* owner = nullptr);
    ~TDLG_ReadMe() override;

    /// Rich text is shown here, and answers whether it closed with OK; anything else goes to the desktop and answers
    /// true. A missing file is reported and answers false.
    bool Execute(const QString& fileName);

private:
    std::unique_ptr<Ui::DLG_ReadMe> fUi;
};

/// Shows the add-in's read-me after its installation.
class TDLG_FirstUseInfo : public TForm {
    Q_OBJECT
public:
    explicit TDLG_FirstUseInfo(QObject* owner = nullptr);
    ~TDLG_FirstUseInfo() override;

    /// Whether the user has asked not to see it again; it is then not shown any more.
    bool Execute();

protected:
    void FormShow() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::unique_ptr<Ui::DLG_FirstUseInfo> fUi;
};

} // namespace AWU
