#pragma once

#include "Platform/Form.h"
#include "Rights/Privileges.h"

namespace RO {
class ADatabase;
}
namespace Ui {
class ADB_UR_ChangeUserPasswordDLG;
}

/// Lets a user who knows the old password choose a new one.
class TADB_UR_ChangeUserPasswordDLG : public TForm {
    Q_OBJECT
public:
    TADB_UR_ChangeUserPasswordDLG();
    ~TADB_UR_ChangeUserPasswordDLG() override;

    /// True when the password has been changed.
    bool Execute(RO::ADatabase& admin, const UR::CUrUser& user, int helpContext = 0);

private:
    void Apply(RO::ADatabase& admin, std::int64_t userId);
    [[noreturn]] void Refuse(QWidget* control, const QString& message);

    const std::unique_ptr<Ui::ADB_UR_ChangeUserPasswordDLG> fUi;
};
