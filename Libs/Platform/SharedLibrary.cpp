#include "Platform/SharedLibrary.h"

#include "Platform/Application.h"
#include "Platform/Exception.h"

#include <QFileInfo>

#include <dlfcn.h>
#include <link.h>

namespace Platform {

namespace {

constexpr int kMode = RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE;

} // namespace

CSharedLibrary::CSharedLibrary(const QString& path)
    : CSharedLibrary(dlopen(QFile::encodeName(QFileInfo(path).absoluteFilePath()), kMode), path) {}

CSharedLibrary::CSharedLibrary(void* handle, const QString& name) : fHandle(handle) {
    if (!fHandle)
        throw EFileError(
            QString("Die Bibliothek „%1“ kann nicht geladen werden: %2").arg(name, QString::fromUtf8(dlerror())));
}

CSharedLibrary CSharedLibrary::OfSystem(const QString& name) {
    // A name with a folder would be taken from the current folder.
    if (name.contains('/'))
        throw EFileError(QString("„%1“ ist kein Name einer Bibliothek des Systems.").arg(name));
    return CSharedLibrary(dlopen(QFile::encodeName(name), kMode), name);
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
