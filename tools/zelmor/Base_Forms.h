#pragma once

#include "BTL/Controls/FormExtension.h"
#include "Platform/Form.h"

#include <functional>
#include <map>

class QBoxLayout;
class QPushButton;

/// The base of the administration tool's windows: remembers where the user left it, and opens the help of its
/// `HelpContext` from every help button and menu item that `AddHelp` is given.
class TZLM_Base_Form : public TForm {
    Q_OBJECT
public:
    explicit TZLM_Base_Form(QObject* owner = nullptr);
    ~TZLM_Base_Form() override;

    /// Enables what depends on the form's state; derived forms call it whenever that changes.
    virtual void UpdateControls() {}

protected:
    void AddHelp(QObject* buttonOrMenuItem);
    /// Enter in the control, a list that does nothing with it by itself, runs `work`, as a double click does.
    void SetOnEnter(QWidget* control, std::function<void()> work);
    void FormShow() override;
    void FormHide() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::unique_ptr<BTL::CFormExtension> fExtension;
    std::map<QWidget*, std::function<void()>> fOnEnter;
    bool fPlaced = false;
};

/// With the menu "&?": "Hilfe" and "Info".
class TZLM_Base_FormM : public TZLM_Base_Form {
    Q_OBJECT
public:
    explicit TZLM_Base_FormM(QObject* owner = nullptr);

protected:
    QMenu* fHelpMenu;
};

/// A dialog with "OK", "Abbrechen" and "Hilfe" below its content.
class TZLM_Base_DLG : public TZLM_Base_Form {
    Q_OBJECT
public:
    explicit TZLM_Base_DLG(QObject* owner = nullptr);

    QPushButton* fBtn_Ok;
    QPushButton* fBtn_Cancel;
    QPushButton* fBtn_Help;

protected:
    /// Builds the content from a Designer form whose root is a `QWidget`; its name and title become the dialog's.
    template <class Ui>
    void SetupContent(Ui& ui) {
        auto* content = new QWidget;
        ui.setupUi(content);
        SetContent(content);
    }
    void SetContent(QWidget* content);

private:
    QBoxLayout* fLayout;
};

/// Shows the program's name, version and copyright.
void ShowProgramInfo();
