#include "Platform/Menu.h"
#include "AddIn/Framework/MenuItem.h"
#include "AddIn/Framework/Script.h"
#include "AddIn/Framework/UserRights.h"
#include "Platform/Exception.h"
#include "Platform/Form.h"
#include "tests/probe/Scenario.h"

#include <QKeySequence>

using AW::CMenuItem;
using Probe::CAddIn;

namespace {

/// A menu as a list assistant builds it.
struct CMenu : AW::ACommandReceiver {
    enum ECommand { kOpened = 1, kRun, kMark, kFail, kRemove };

    ~CMenu() override { Remove(); }

    void Insert(KW::EDialog dialog, KW::EMenuGroup group) {
        Top = CMenuItem::Create(this, kOpened, "Sonde", dialog, group);
        // Never freed here: they end with the add-in.
        Top->AddNew(this, kRun, "Starten")->SetShortCut(Platform::TextToShortCut("Strg+F9"));
        Marked = Top->AddNew(this, kMark, "Markiert");
        Marked->SetChecked(true);
        Top->AddNew(this, kFail, "Scheitern");
        Top->AddNew(this, kRemove, "Entfernen");
    }

    void Remove() { CMenuItem::FreeIfUnowned(std::exchange(Top, nullptr)); }

    void OnCommand(int command) override {
        CAddIn::Note(QString("OnCommand %1").arg(command));
        if (command == kFail)
            throw 42;
        if (command == kRemove)
            Remove();
    }

    CMenuItem* Top = nullptr;
    CMenuItem* Marked = nullptr;
};

} // namespace

SCENARIO(InsertMenu) {
    CHECK(!CMenuItem().InsertIn(KW::kDLG_Start, KW::kMG_Other));
    CHECK(!CMenuItem().InsertIn(KW::EDialog{10}, KW::kMG_Extras));
    CAddIn::Get().Keep<CMenu>().Insert(KW::kDLG_Start, KW::kMG_Extras);
}

SCENARIO(SubEntryIsStillValid) {
    const CMenuItem* marked = CAddIn::Get().Keep<CMenu>().Marked;
    CHECK(marked->IsChecked());
    CHECK(!Platform::MenuOf(marked->GetMenuItem()));
}

SCENARIO(FollowCustomerList) {
    CAddIn::Get().OnEvent = [](const QString& event) {
        if (event == "OnOpenDialog 3")
            CAddIn::Get().Keep<CMenu>().Insert(KW::kDLG_Customer, KW::kMG_TopLevel);
        if (event == "OnCloseDialog 3")
            CAddIn::Get().Keep<CMenu>().Remove();
    };
}

SCENARIO(AskAboutTheUser) {
    const AW::CUserRights rights;
    AW::CUserInfo user;
    CHECK(rights.GetUserInfo(user));
    CHECK_EQ(user.UserName, "SYSDBA");
    CHECK(rights.HasPrivilege("GLOBAL", "TESTING", 6, -1));
    CHECK(!rights.HasPrivilege("GLOBAL", "UNKNOWN", 6, -1));
    CHECK(AW::CScript().Link());
    CHECK_EQ(CAddIn::GetTesterName(), run.Values["tester"].toString());
    CHECK_EQ(CAddIn::GetFormOf(KW::kDLG_Start)->objectName(), "VX_Start");
}
