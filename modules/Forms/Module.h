#pragma once

#include "Base/Modules/Module.h"

namespace AF {

/// The forms module: form templates, their work steps and the form reports of customers and employees.
std::unique_ptr<MP::AModule> CreateModule();

/// The data module of the employees' form reports, whose dialog the employee dialog opens on its own rows.
TBase_DB* GetAF_EmpFormReport_DB();

} // namespace AF
