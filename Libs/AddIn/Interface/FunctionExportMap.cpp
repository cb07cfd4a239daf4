#include "AddIn/Interface/FunctionExportMap.h"

#include "BTL/Assert.h"

void KW::CFunctionExportMap::Insert(const char* className, const char* functionName, TAnyFunction function) {
    const std::string key = Key(className, functionName);
    UTL::Assert(!fFunctions.contains(key), (key + " is registered twice").c_str());
    fFunctions[key] = function;
}
