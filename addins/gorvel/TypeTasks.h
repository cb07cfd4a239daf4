#pragma once

#include "AddIn/Framework/RoDatabase.h"
#include "Platform/Form.h"

#include <deque>
#include <memory>

namespace Ui {
class DLG_Choose_TaskKind;
}

namespace Gorvel {

/// The bulk commands of the device-type list over the task links of the device types that the list shows under its
/// filter. Each asks first, then works in one transaction under the hour-glass; after an error it shows the error and
/// rolls everything back, and after a commit the host's device-type lists show the change.
class CTypeTasksActions {
public:
    /// Removes every task link.
    static void RemoveAllTasks(VXRO::AwCDatabase& database);
    /// Removes the links to the tasks of one kind, which the user chooses.
    static void RemoveTasksOfKind(VXRO::AwCDatabase& database);
    /// Links one task, which the user chooses in the host's task list, to each device type, also to one that links it
    /// already.
    static void AddTaskToAllTypes(VXRO::AwCDatabase& database);

    /// Stands for every task kind.
    static constexpr std::int64_t kAllKinds = -2;

private:
    static bool RemoveTaskLinks(VXRO::AwCDatabase& database, std::int64_t kind);
    static void RemoveFromList(AW::ARoObject* list, std::int64_t kind);
    static bool AddTaskLinks(VXRO::AwCDatabase& database);
    /// Commits when `work` answers true, and rolls back when it answers false or fails.
    static void InTransaction(VXRO::AwCDatabase& database, const std::function<bool()>& work);
};

} // namespace Gorvel

/// Asks for the task kind whose links the device types lose.
class TDLG_Choose_TaskKind : public TForm {
    Q_OBJECT
public:
    explicit TDLG_Choose_TaskKind(QObject* owner = nullptr);
    ~TDLG_Choose_TaskKind() override;

    /// True when the user has confirmed a kind, whose id is then in `id`.
    bool Execute(VXRO::AwCDatabase* database, std::int64_t& id);

private:
    std::unique_ptr<Ui::DLG_Choose_TaskKind> fUi;
    std::deque<std::int64_t> fIds;
};
