#include "addins/gorvel/TypeTasks.h"

#include "AddIn/Framework/AddIn.h"
#include "AddIn/Framework/Cursor.h"
#include "AddIn/Framework/List.h"
#include "BTL/Cursor.h"
#include "Platform/MessageBox.h"
#include "VXRO/AwClasses.h"
#include "addins/gorvel/Cardo.h"
#include "ui_DLG_Choose_TaskKind.h"

namespace Gorvel {
namespace {

bool Confirmed(EIDS question) {
    return Platform::MessageBox(Text(question), {}, kMB_YesNo | kMB_IconWarning) == kMR_Yes;
}

/// Counts the device types that the host's device-type list shows.
/// Every command here changes the device types' links; a user who may not change the types is told so at once.
bool MayChangeTypes(VXRO::AwCDatabase& database) {
    return database.RefusalDialog(VXRO::kDevType, AW::kTP_Update);
}

bool HasDeviceTypes(VXRO::AwCDatabase& database) {
    return database.GetRecordCount(VXRO::kDevType, 1) > 0;
}

} // namespace

void CTypeTasksActions::RemoveAllTasks(VXRO::AwCDatabase& database) {
    if (MayChangeTypes(database) && Confirmed(kIDS_RemoveAllTasks))
        InTransaction(database, [&] { return RemoveTaskLinks(database, kAllKinds); });
}

void CTypeTasksActions::RemoveTasksOfKind(VXRO::AwCDatabase& database) {
    std::int64_t kind = -1;
    if (MayChangeTypes(database) && Platform::Create<TDLG_Choose_TaskKind>()->Execute(&database, kind))
        InTransaction(database, [&] { return RemoveTaskLinks(database, kind); });
}

void CTypeTasksActions::AddTaskToAllTypes(VXRO::AwCDatabase& database) {
    if (MayChangeTypes(database) && Confirmed(kIDS_AddTaskToAllTypes))
        InTransaction(database, [&] { return AddTaskLinks(database); });
}

void CTypeTasksActions::InTransaction(VXRO::AwCDatabase& database, const std::function<bool()>& work) {
    AW::AAddIn& addIn = *AW::AAddIn::Find();
    database.ClearCaches();
    if (!database.StartTransaction()) {
        addIn.ShowLastError();
        return;
    }
    bool done = false;
    try {
        const BTL::CHourGlassCursor wait;
        done = work();
    } catch (const std::exception&) {
        // What the host has reported the user learns here; anything else goes on to the caller.
        const bool shown = addIn.ShowLastError() != AW::kERR_None;
        database.Rollback();
        if (!shown)
            throw;
        return;
    }
    if (!done || addIn.ShowLastError() != AW::kERR_None) {
        database.Rollback();
        return;
    }
    database.Commit();
    database.Refresh(VXRO::kDevType);
}

bool CTypeTasksActions::RemoveTaskLinks(VXRO::AwCDatabase& database, std::int64_t kind) {
    if (!HasDeviceTypes(database))
        return true;
    AW::CRoCursor cursor(&database, VXRO::kDevType);
    for (cursor.Open1(1, true); !cursor.isEof(); cursor.Next()) {
        auto* type = dynamic_cast<VXRO::AwCDevType*>(cursor.getCurRecord());
        if (!type)
            continue;
        RemoveFromList(type->_GetRef20(), kind);
        type->Save(true);
    }
    cursor.Close();
    return true;
}

void CTypeTasksActions::RemoveFromList(AW::ARoObject* object, std::int64_t kind) {
    auto* list = dynamic_cast<VXRO::AwCDeviceTaskList*>(object);
    if (!list || list->GetCount() == 0)
        return;
    if (kind == kAllKinds) {
        list->DeleteItems2();
        AW::AAddIn::ThrowLastError();
        return;
    }
    // From the last: a deletion leaves the places of the items still to visit as they were.
    for (int index = list->GetCount() - 1; index >= 0; --index) {
        const VXRO::AwCDeviceTaskListItem* item = list->GetItem(index);
        const auto* task = item ? dynamic_cast<VXRO::AwCDeviceTask*>(item->_GetRef1()) : nullptr;
        const auto* taskKind = task ? dynamic_cast<VXRO::AwCDeviceTaskKind*>(task->_GetRef2()) : nullptr;
        if (taskKind && taskKind->_GetId() == kind)
            list->DeleteItems1(index);
    }
}

bool CTypeTasksActions::AddTaskLinks(VXRO::AwCDatabase& database) {
    const std::int64_t taskId = AW::CLST(KW::kTD_Task).ExecuteSelectLST();
    if (taskId == 0 || !HasDeviceTypes(database))
        return false;
    const VXRO::AwCDeviceTask* task = VXRO::AwCDeviceTask::GetRecord(&database, taskId);
    if (!task)
        return false;
    AW::CRoCursor cursor(&database, VXRO::kDevType);
    for (cursor.Open1(1, true); !cursor.isEof(); cursor.Next()) {
        auto* type = dynamic_cast<VXRO::AwCDevType*>(cursor.getCurRecord());
        auto* list = type ? dynamic_cast<VXRO::AwCDeviceTaskList*>(type->_GetRef20()) : nullptr;
        if (!list)
            continue;
        VXRO::AwCDeviceTaskListItem* item = VXRO::AwCDeviceTaskListItem::CreateRecord(&database);
        if (!item)
            continue;
        item->_SetRef1(task);
        item->_SetDevTypeId(type->_GetTypeId());
        item->Save(true);
        list->AddItem(item);
        type->Save(true);
    }
    cursor.Close();
    return true;
}

} // namespace Gorvel

// The chooser of a task kind

TDLG_Choose_TaskKind::TDLG_Choose_TaskKind(QObject* owner)
    : TForm(owner), fUi(std::make_unique<Ui::DLG_Choose_TaskKind>()) {
    SetupUi(*fUi);
    SetButtonResult(fUi->fcxBtn_OK, kMR_Ok);
    SetButtonResult(fUi->fcxBtn_Cancel, kMR_Cancel);
    SetDefaultButton(fUi->fcxBtn_OK);
}

TDLG_Choose_TaskKind::~TDLG_Choose_TaskKind() = default;

bool TDLG_Choose_TaskKind::Execute(VXRO::AwCDatabase* database, std::int64_t& id) {
    if (!database)
        return false;
    try {
        AW::CRoCursor cursor(database, VXRO::kDeviceTaskKind);
        for (cursor.Open1(0, false); !cursor.isEof(); cursor.Next())
            if (const auto* kind = dynamic_cast<VXRO::AwCDeviceTaskKind*>(cursor.getCurRecord())) {
                fUi->fcxCB_TaskKind->addItem(kind->_GetDsgn());
                fIds.push_back(kind->_GetId());
            }
        cursor.Close();
    } catch (const std::exception&) {
        // The dialog offers what it has read.
    }
    if (fUi->fcxCB_TaskKind->count() > 0)
        fUi->fcxCB_TaskKind->setCurrentIndex(0);
    if (ShowModal() != kMR_Ok)
        return false;
    const int index = fUi->fcxCB_TaskKind->currentIndex();
    if (index < 0 || index >= static_cast<int>(fIds.size()))
        return false;
    id = fIds[static_cast<std::size_t>(index)];
    return true;
}
