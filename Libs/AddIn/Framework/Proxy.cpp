#include "AddIn/Framework/Proxy.h"

#include "AddIn/Framework/AddIn.h"
#include "BTL/Assert.h"

#include <unordered_map>

namespace AW {
namespace {

/// The host's function, looked up once.
template <class Signature>
Signature* Resolve(const KW::GFunction<Signature>& function) {
    static std::unordered_map<const void*, KW::TAnyFunction> known;
    auto found = known.find(&function);
    if (found == known.end())
        found = known.emplace(&function, FindHostFunction(function.Class, function.Name)).first;
    return reinterpret_cast<Signature*>(found->second);
}

} // namespace

void ThrowMissingHostFunction(const char* className, const char* functionName) {
    throw Exception(QString("Das AddIn benötigt die Funktion \"%1.%2\", die diese Version des Programms nicht bietet.")
                        .arg(className, functionName));
}

void ThrowLastHostError() {
    AAddIn::ThrowLastError();
}

AProxy::AProxy(const KW::CLinkClass& linkClass, KW::ALink* link) : fClass(linkClass), fLink(link) {
    if (fLink)
        return;
    const auto newLink = Resolve(fClass.NewLink);
    if (!newLink)
        ThrowMissingHostFunction(fClass.NewLink.Class, fClass.NewLink.Name);
    fLink = newLink(HostRecord().Handle, this);
}

AProxy::~AProxy() {
    if (!fLink)
        return;
    // Some classes leave their end to their base.
    const auto delLink = Resolve(fClass.DelLink);
    (delLink ? delLink : Resolve(Fn::ALink::kClass.DelLink))(std::exchange(fLink, nullptr));
}

void AddDelObject(KW::CFunctionExportMap& map, const KW::CLinkClass& linkClass) {
    map.Add(linkClass.DelObject, [](AProxy* proxy) {
        if (proxy)
            proxy->Unlink();
        delete proxy;
    });
}

} // namespace AW
