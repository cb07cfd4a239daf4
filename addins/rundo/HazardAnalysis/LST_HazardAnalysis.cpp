#include "addins/rundo/HazardAnalysis/LST_HazardAnalysis.h"

#include "Platform/Events.h"
#include "addins/rundo/HazardAnalysis/DataModules.h"
#include "addins/rundo/Texts.h"

#include <QAction>
#include <QMenu>

P_RU::GPackageCreator<TLST_HazardAnalysis> gLST_HazardAnalysis;

namespace {

/// The list that an entry of the tables menu closes this one for; a text without a list divides the menu.
struct CListLink {
    int Text;
    const char* Shortcut;
    int List;
};

constexpr int kDivider = 400001000;
constexpr int kFunctions = 400001014;
/// The host's lists of test functions, which stand in a submenu of their own.
constexpr int kFirstFunction = 400001015;
constexpr int kLastFunction = 400001018;

constexpr CListLink kLinks[] = {
    {400001001, "Strg+G", VX::kMD_Devices},
    {400001002, "Strg+T", VX::kMD_DevTypes},
    {400001003, "Strg+R", VX::kMD_DevKinds},
    {400001004, "", VX::kMD_DevModules},
    {400001005, "", VX::kMD_DevModuleTypes},
    {400001006, "", VX::kMD_ArticleTypes},
    {kDivider, "", 0},
    {400001007, "Umsch+Strg+R", VX::kMD_DueDates},
    {400001008, "Umsch+Ctrl+B", VX::kMD_TestReports},
    {400001009, "", VX::kMD_Repairs},
    {400001010, "", VX::kMD_Events},
    {kDivider, "", 0},
    {400001011, "Umsch+Strg+T", VX::kMD_Tasks},
    {400001012, "Umsch+Strg+P", VX::kMD_TestSpecs},
    {400001013, "Umsch+Strg+A", VX::kMD_WorkSteps},
    {400001015, "Umsch+Strg+S", VX::kMD_FuncVisualTest},
    {400001016, "Umsch+Strg+E", VX::kMD_FuncElecSafety},
    {400001017, "Umsch+Strg+F", VX::kMD_FuncDevFuncTest},
    {400001018, "Umsch+Strg+U", VX::kMD_FuncUserDef},
    {400001019, "", VX::kMD_ConditionScripts},
    {400001020, "", VX::kMD_LimitGeneratorScripts},
};

/// The place of the catalogue's item among the extras.
constexpr int kCatalogueIndex = 3;

} // namespace

TLST_HazardAnalysis::TLST_HazardAnalysis(QObject* /*owner*/) : TBase_DBList(&*gDM_HazardAnalysis, 23000000) {
    AddListLinks();
    fMI_Catalogue = new QAction(P_RU::Text(400000017), this);
    fMI_Catalogue->setObjectName("fMI_Catalogue");
    Platform::SetOnClick(fMI_Catalogue, [] { P_RU::Module().ExecCommand(34, nullptr); });
    FMenu_Extras->insertAction(FMenu_Extras->actions().value(kCatalogueIndex), fMI_Catalogue);
    // A chooser offers neither the catalogue nor, as every list, the way to other lists.
    OnListShow = [this] { fMI_Catalogue->setEnabled(false); };
    OnListHide = [this] { fMI_Catalogue->setEnabled(true); };
}

void TLST_HazardAnalysis::AddListLinks() {
    QMenu* functions = nullptr;
    for (const CListLink& link : kLinks) {
        if (link.Text == kDivider) {
            fMenu_Tables->addSeparator();
            continue;
        }
        QAction* item = AddListLink(P_RU::Text(link.Text), link.List, link.Shortcut);
        if (link.Text < kFirstFunction || link.Text > kLastFunction)
            continue;
        if (!functions) {
            functions = new QMenu(P_RU::Text(kFunctions), this);
            functions->setObjectName("fMenu_Functions");
            fMenu_Tables->insertMenu(item, functions);
        }
        fMenu_Tables->removeAction(item);
        functions->addAction(item);
    }
}
