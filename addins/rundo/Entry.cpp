#include "addins/rundo/Module.h"

extern "C" P_RU::IModule* CreateModule() {
    return P_RU::NewModule();
}
