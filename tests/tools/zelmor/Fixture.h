#pragma once

#include "tests/support/Database.h"
#include "tests/support/Test.h"

#include "tools/zelmor/Databases.h"

/// New databases, the tool's connections closed at the end. Each `Login...` answers the login dialog.
class ZelmorTest : public testing::Test, public Test::CDatabases {
protected:
    ZelmorTest() : CDatabases("_Test") {}
    ~ZelmorTest() override {
        gVX_ZLM_DB.FreeForm();
        gVX_ZLM_AdminDB.FreeForm();
    }

    /// In the start dialog, or directly when there is none.
    static void AnswerLogin(const QString& password = "masterkey") {
        InNextDialog([password](Form& dialog) {
            dialog.Type("Kennwort", password);
            dialog.Press("OK");
        });
    }
};
