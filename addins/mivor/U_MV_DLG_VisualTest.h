#pragma once

#include "Platform/Form.h"

#include <memory>

class TDataSet;
class TDataSource;
class QKeyEvent;
class QTextEdit;

namespace Ui {
class MV_DLG_VisualTest;
class MV_DLG_Memo;
} // namespace Ui

/// Asks the question of one work step and takes its answer.
class TMV_DLG_VisualTest : public TForm {
    Q_OBJECT
public:
    explicit TMV_DLG_VisualTest(QObject* owner = nullptr);
    ~TMV_DLG_VisualTest() override;

    /// Asks the current row of the item table; true on OK. On Cancel the row keeps the answer it had.
    bool Execute(TDataSet* items);

protected:
    void FormShow() override;

private:
    std::unique_ptr<Ui::MV_DLG_VisualTest> fUi;
    TDataSource* fDataSource;
};

/// Shows a work step's memo, which the user cannot change.
class TMV_DLG_Memo : public TForm {
    Q_OBJECT
public:
    explicit TMV_DLG_Memo(QObject* owner = nullptr);
    ~TMV_DLG_Memo() override;

    void Execute(const QByteArray& text);

protected:
    /// Escape closes the memo as its button does.
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::unique_ptr<Ui::MV_DLG_Memo> fUi;
};

namespace MV {

/// Rich or plain text, as a memo holds it.
void ShowMemo(QTextEdit& edit, const QByteArray& text);
/// Escape without a modifier, which closes the windows whose only button is "Schließen".
bool IsPlainEscape(const QKeyEvent& event);

} // namespace MV
