#include "modules/Devices/Types/DLG_DevType.h"

#include "Base/Forms/DetailPanel.h"
#include "VXRO/Classes.h"
#include "modules/Devices/Types/DB_DevType.h"
#include "modules/Devices/Types/DB_Task.h"

BTL::GAuto_FormCreator<TVX_DLG_DeviceType> gVX_DLG_DeviceType;
BTL::GAuto_FormCreator<TDEV_DLG_DTask> gDEV_DLG_DTask;

TVX_DLG_DeviceType::TVX_DLG_DeviceType(QObject* owner)
    : TDEV_PagesDLG(owner, gDB_DevType.CreateForm(), "VX_DLG_DeviceType") {
    AddFields("fTS_DevType", "&Arbeitsmitteltyp",
              {"TYPE_NAME", "DEV_KIND_ID", "MANUFACTURER_ID", "TEST_SPEC_GROUP_NAME", "ARTICLE_NO", "STANDARD_ID",
               "CLASS_EQUIP", "INSULATION_TYPE", "PROTECTION_KIND", "NOMINAL_VOLTAGE", "NOMINAL_CURRENT",
               "NOMINAL_POWER", "F_NOMINAL_POWER_UNIT", "LINE_LENGTH", "LINE_KIND", "MIN_LEAKAGE_CURRENT"});
    AddIntervalPage("TEST_INTERVAL");
    for (const auto& [detail, name, caption] : {std::tuple{gDB_DevType->FTasks, "fTS_TaskList", "&Tätigkeiten"},
                                                {gDB_DevType->FTestSpecs, "fTS_TestSpec", "Prüf&vorschriften"}}) {
        auto* panel = new TDetailPanel;
        AddPage(caption, panel)->setObjectName(name);
        panel->SetDataSet(detail);
    }
    AddFields("fTS_More", "&Weitere Angaben",
              {"MEDTR_GROUP", "MPG_CLASS", "APPLICATION_PARTS", "FUNCTIONAL_GROUPS", "APPLICATION_TEST",
               "PATIENT_AUXILIARY", "INTRACARDIAL", "PE", "MOVABILITY", "HEATING", "POWER_SUPPLY", "TRANSFORMER_COUNT",
               "SETUP_TIME", "TEST_SEQUENCE", "TEST_MODE"});
    AddDocLinkPage(VXRO::kDevTypeDocLink);
    AddMemoPage("MEMO");
}

TDEV_DLG_DTask::TDEV_DLG_DTask(QObject* owner) : TDEV_PagesDLG(owner, gDB_Task.CreateForm(), "DEV_DLG_DTask") {
    AddFields("fTS_Task", "&Tätigkeit", {"F_DSGN", "K_KIND_ID"});
    AddIntervalPage();
}
