#pragma once

#include "AddIn/Interface/FunctionExportMap.h"

namespace AW {

/// The host's function of that name, or null.
KW::TAnyFunction FindHostFunction(const char* className, const char* functionName);
[[noreturn]] void ThrowMissingHostFunction(const char* className, const char* functionName);
/// Raises `AW::CException` when the host has stored an error.
void ThrowLastHostError();

/// The host's function, or null. It is looked up once per add-in.
template <const auto& Function>
auto OptionalHostFunction() {
    using Pointer = typename std::remove_cvref_t<decltype(Function)>::Pointer;
    static const auto pointer = reinterpret_cast<Pointer>(FindHostFunction(Function.Class, Function.Name));
    return pointer;
}

/// The host's function; raises when the host lacks it.
template <const auto& Function>
auto HostFunction() {
    const auto pointer = OptionalHostFunction<Function>();
    if (!pointer)
        ThrowMissingHostFunction(Function.Class, Function.Name);
    return pointer;
}

/// The add-in's half of a pair.
class AProxy {
public:
    /// Wraps the host's link or, without one, has the host make it.
    AProxy(const KW::CLinkClass& linkClass, KW::ALink* link);
    AProxy(const AProxy&) = delete;
    /// Ends a link that is still set.
    virtual ~AProxy();

    KW::ALink* Link() const { return fLink; }
    /// For when the host's half goes first.
    void Unlink() { fLink = nullptr; }

    /// Calls a host function of this proxy's class, also one that has no method of its own.
    template <const auto& Function, class... Args>
    decltype(auto) Call(Args&&... args) const {
        return HostFunction<Function>()(fLink, std::forward<Args>(args)...);
    }

protected:
    /// Wraps the host's link, or stays without one.
    struct CWrapOnly {};
    AProxy(const KW::CLinkClass& linkClass, KW::ALink* link, CWrapOnly) : fClass(linkClass), fLink(link) {}

    /// Answers `fallback` when the host lacks the function.
    template <const auto& Function, class Result, class... Args>
    Result CallOr(Result fallback, Args&&... args) const {
        const auto pointer = OptionalHostFunction<Function>();
        return pointer ? pointer(fLink, std::forward<Args>(args)...) : fallback;
    }

    /// Raises the host's error when it answers false, 0 or null.
    template <const auto& Function, class... Args>
    auto CallRaising(Args&&... args) const {
        const auto result = Call<Function>(std::forward<Args>(args)...);
        if (!result)
            ThrowLastHostError();
        return result;
    }

private:
    const KW::CLinkClass& fClass;
    KW::ALink* fLink;
};

/// Offers "NewObject", which wraps a link in a `Proxy`.
template <class Proxy>
void AddNewObject(KW::CFunctionExportMap& map, const KW::CLinkClass& linkClass) {
    map.Add(linkClass.NewObject, [](KW::ALink* link) -> AProxy* { return new Proxy(link); });
}

/// Offers "DelObject", which ends a proxy without calling its link back.
void AddDelObject(KW::CFunctionExportMap& map, const KW::CLinkClass& linkClass);

template <class Proxy>
void AddProxyPair(KW::CFunctionExportMap& map, const KW::CLinkClass& linkClass) {
    AddNewObject<Proxy>(map, linkClass);
    AddDelObject(map, linkClass);
}

} // namespace AW
