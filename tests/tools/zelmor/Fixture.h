#pragma once

#include "tests/support/Database.h"
#include "tests/support/Test.h"

#include "tools/zelmor/Databases.h"

/// Answers the next database login dialog.
inline void AnswerLogin(const QString& password = "masterkey") {
    Test::InNextDialog([password](Test::Form& dialog) {
        dialog.Type("Kennwort", password);
        dialog.Press("OK");
    });
}

/// New databases, the tool's connections closed at the end.
class ZelmorTest : public testing::Test, public Test::CDatabases {
protected:
    ZelmorTest() : CDatabases("_Test") {}
    ~ZelmorTest() override {
        gVX_ZLM_DB.FreeForm();
        gVX_ZLM_AdminDB.FreeForm();
    }
};
