#include "Platform/SharedLibrary.h"

#include "Platform/Application.h"
#include "Platform/Exception.h"

#include <QFileInfo>

#include <dlfcn.h>
#include <link.h>

namespace Platform {

CSharedLibrary::CSharedLibrary(const QString& path)
    : fHandle(dlopen(QFile::encodeName(QFileInfo(path).absoluteFilePath()), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE)) {
    if (!fHandle)
        throw EFileError(
            QString("Die Bibliothek „%1“ kann nicht geladen werden: %2").arg(path, QString::fromUtf8(dlerror())));
}

void* CSharedLibrary::Symbol(const char* name) const {
    return dlsym(fHandle, name);
}

QString ModuleFileOf(const void* address) {
    Dl_info info{};
    link_map* module = nullptr;
    const bool isKnown = dladdr1(address, &info, reinterpret_cast<void**>(&module), RTLD_DL_LINKMAP) != 0;
    // The program itself has no name in the loader's list.
    return isKnown && *module->l_name ? QFileInfo(QFile::decodeName(module->l_name)).absoluteFilePath() : ExeName();
}

} // namespace Platform
