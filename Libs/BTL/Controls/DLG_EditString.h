#pragma once

#include "Platform/Form.h"

namespace Ui {
class DLG_EditString;
}

/// Asks for one line of text.
class TDLG_EditString : public TForm {
    Q_OBJECT
public:
    explicit TDLG_EditString(QObject* owner = nullptr);
    ~TDLG_EditString() override;

    /// True, with the edited text, when the user has confirmed.
    bool Execute(QString& text);
    bool Execute(const QString& caption, QString& text);

    bool FAllowEmpty = false;
    bool FAllowUnchanged = true;
    /// Whether a change of case alone counts as a change.
    bool FCaseSensitive = true;

protected:
    void FormShow() override;

private:
    void fEdit_StringChange();

    std::unique_ptr<Ui::DLG_EditString> fUi;
    QString FOriginalText;
};
