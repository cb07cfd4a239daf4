#pragma once

#include "Base/Forms/Base_DbLST.h"
#include "Base/Options/Options.h"
#include "Base/Tables/Base_DB.h"
#include "Rights/UserRights.h"
#include "VXRO/Classes.h"
#include "tests/support/MainProgram.h"
#include "tests/support/Test.h"

/// Makes the current user one who may only see this table.
class CReader : public UR::AUserRights {
public:
    CReader(const RO::ADatabaseDef& def, int classNo) : AUserRights(def) {
        fStored[classNo] = UR::CPrivilegeFlags().set(UR::kTP_Visible);
        MakeCurrent();
    }
};

/// The running program, and the lists of its master tables.
class MasterData : public CProgramTest {
protected:
    using TScript = std::function<void(Form&)>;

    static Form ShowList(int classNo) {
        TBase_DbLST* list = TBase_DB::Of(classNo)->GetLSTForm();
        list->Show();
        Settle();
        return list;
    }

    /// Runs a command of the list, and closes its dialog with that button after the script.
    static void InDialog(Form& list, const QString& command, const TScript& script, const QString& button = "OK") {
        InNextDialog([=](Form& dialog) {
            script(dialog);
            dialog.Press(button);
        });
        list.Menu(command);
    }

    /// Opens the chooser of a lookup.
    static void PressChoose(Form& dialog, const QString& lookup) {
        dialog.Focus(lookup);
        dialog.Key("Strg+Eingabe");
    }

    /// Chooses this row in the next chooser.
    static void ChooseNext(const QString& text) {
        InNextDialog([=](Form& chooser) { chooser.DoubleClickRow(text); });
    }
};
