#pragma once

#include "DB/Engine/Status.h"
#include "Platform/FileClaim.h"

namespace DB {

enum EOpenMode { kOM_Attach, kOM_Create, kOM_CreateWithoutForcedWrites };

/// An open database, and for the embedded engine the claim on its file.
struct COpenDatabase {
    std::unique_ptr<Platform::CFileClaim> Claim;
    GRef<Firebird::IAttachment> Handle;
};

/// A failure says what the user can do about it.
COpenDatabase OpenDatabase(const CDbLoginData& login, EOpenMode mode);

} // namespace DB
