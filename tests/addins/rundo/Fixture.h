#pragma once

#include "AddIn/Host/AddInManager.h"
#include "AddIn/Host/ModuleAddIn.h"
#include "AddIn/Interface/Module.h"
#include "BTL/Folders.h"
#include "BTL/Ini.h"
#include "addins/rundo/Module.h"
#include "tests/support/Form.h"
#include "tests/support/MainProgram.h"
#include "tests/support/Test.h"

#include <QFile>

/// The main program with the hazard assessment alone.
class RundoProgram : public CProgramTest {
protected:
    void SetUp() override {
        UseAddIn("Rundo");
        ASSERT_TRUE(StartProgram());
    }

    static KW::CAddIn* AddIn() {
        return KW::CAddInManager::Manager ? KW::CAddInManager::Manager->getLoadedAddIns().Find("HOLVEN::RUNDO")
                                          : nullptr;
    }
    /// The module as its host drives it.
    static P_RU::IModule& TheModule() { return *KW::ModuleOf(*AddIn()); }

    /// The module's settings file.
    static BTL::AIni Settings() { return BTL::AIni(BTL::GetUserIniPath() + "AddIn_Rundo.ini", "Options"); }

    static std::string LogText() {
        QFile log(BTL::GetLogPath() + "AddIn_Rundo_Log.txt");
        return log.open(QIODevice::ReadOnly) ? log.readAll().toStdString() : std::string();
    }
};

/// The main program with the module's code in the test itself, connected through the host's side as the host
/// connects it, so that a test reaches the module's data modules and windows.
class RundoUnit : public CProgramTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(StartProgram());
        fAddIn = KW::ConnectModule(BTL::GetAddInsPath() + "AddIn_Rundo.so", &P_RU::NewModule);
        fAddIn->Init();
    }
    void TearDown() override {
        fAddIn->BeforeDelete();
        fAddIn.reset();
        CProgramTest::TearDown();
    }

    static BTL::AIni Settings() { return BTL::AIni(BTL::GetUserIniPath() + "AddIn_Rundo.ini", "Options"); }

    std::unique_ptr<KW::CAddIn> fAddIn;
};

/// The names of the controls that Tab visits in a tree editor from its tree up to the button named.
inline QStringList TabOrder(::Test::Form& editor, const QString& until = "FBtnOK") {
    QStringList names;
    QWidget* tree = editor.Find<QWidget>("fTreeView");
    for (QWidget* widget = tree->nextInFocusChain(); widget != tree && widget->objectName() != until;
         widget = widget->nextInFocusChain())
        if ((widget->focusPolicy() & Qt::TabFocus) && widget->isVisibleTo(tree->window()) && widget->isEnabled() &&
            !widget->objectName().isEmpty() && !widget->objectName().startsWith("qt_"))
            names << widget->objectName();
    return names;
}
