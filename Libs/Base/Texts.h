#pragma once

#include "BTL/Translation.h"

namespace VX {

/// The numbers of the texts in ProgramData/IDS/VX_German.ids. A number that only one source uses may be named there,
/// as `constexpr VX::EIDS kIDS_Name{123}`.
enum EIDS : int {
    kIDS_DatabaseNotOpened = 28,
    kIDS_TrayAddIns = 307,
    kIDS_TraySupport = 308,
    kIDS_TrayAbout = 309,
    kIDS_TrayTerminate = 310,
    kIDS_DatabaseHasConflicts = 316,
};

/// The translation file of the main program and its modules.
class Ci18n_IDSFile : public BTL::Gi18nCardo<EIDS> {
public:
    Ci18n_IDSFile() : Gi18nCardo("VX") {}
};

using Ci18n = BTL::Gi18nEx<EIDS, Ci18n_IDSFile>;

} // namespace VX
