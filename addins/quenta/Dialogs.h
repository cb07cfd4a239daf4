#pragma once

#include "Platform/Form.h"

namespace Ui {
class DLG_Config;
class DLG_TesKindEdit;
} // namespace Ui

namespace Quenta {

/// The settings of the separation. Its short form, after a test, offers only the label to write.
class TDLG_Config : public TForm {
    Q_OBJECT
public:
    explicit TDLG_Config(QObject* owner = nullptr);
    ~TDLG_Config() override;

    /// Shows the settings and saves them on OK; answers whether OK was pressed.
    bool Execute(bool full);
    /// The same in a form of its own, which is freed afterwards.
    static bool Run(bool full);

private:
    void EnableLabels();

    std::unique_ptr<Ui::DLG_Config> fUi;
};

/// Chooses the test kind that all reports of the list are to get: one of the two labels, or any other text.
class TDLG_TesKindEdit : public TForm {
    Q_OBJECT
public:
    static constexpr int kMaxLength = 50;

    explicit TDLG_TesKindEdit(QObject* owner = nullptr);
    ~TDLG_TesKindEdit() override;

    /// Empty when cancelled.
    QString Execute();
    static QString Run();

private:
    std::unique_ptr<Ui::DLG_TesKindEdit> fUi;
};

} // namespace Quenta
