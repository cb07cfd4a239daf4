#pragma once

#include "Base/Forms/Base_Form.h"

class QBoxLayout;
class QPushButton;

/// A dialog with the buttons "FBtnOK", "FBtnCancel" and "FBtnHelp" below its content.
class TBase_DLG : public TBase_Form {
    Q_OBJECT
public:
    explicit TBase_DLG(QObject* owner = nullptr, const CFormInitData& init = {});

    QPushButton* FBtnOK;
    QPushButton* FBtnCancel;
    QPushButton* FBtnHelp;

protected:
    /// Builds the content from a Designer form whose root is a `QWidget`; its name and title become the dialog's.
    template <class Ui>
    void SetupContent(Ui& ui) {
        auto* content = new QWidget;
        ui.setupUi(content);
        SetContent(content);
    }
    virtual void SetContent(QWidget* content);

    /// The room to the left of the buttons.
    QBoxLayout* ButtonPanel() const;

    void showEvent(QShowEvent* event) override;

private:
    QBoxLayout* fContentLayout;
    QBoxLayout* fButtonPanel;
};
