#pragma once

#include <QString>

namespace Platform {

/// A library loaded at run time. Its symbols stay its own, and it stays mapped until the process ends, because
/// objects and handlers that it has made may outlive their user.
class CSharedLibrary {
public:
    /// Raises `EFileError` with the loader's reason.
    explicit CSharedLibrary(const QString& path);
    /// A library of the system by its shared-object name ("libname.so.4"), found where the loader finds the libraries
    /// that a program names. Raises `EFileError` with the loader's reason.
    static CSharedLibrary OfSystem(const QString& name);

    /// The exported function of that name, or null.
    template <class Function>
    Function* Find(const char* name) const {
        return reinterpret_cast<Function*>(Symbol(name));
    }

private:
    explicit CSharedLibrary(void* handle, const QString& name);
    void* Symbol(const char* name) const;

    void* fHandle;
};

/// The full path of the program or library that holds the code or static data at this address.
QString ModuleFileOf(const void* address);

} // namespace Platform
