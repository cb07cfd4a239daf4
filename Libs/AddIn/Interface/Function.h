#pragma once

// Every function that crosses between the host and an add-in is declared once, in Interface/Functions/, and the
// compiler checks both ends against that declaration:
//
//     namespace Fn::ADataSet {
//     inline constexpr KW::CLinkClass kClass{"ADataSet"};
//     VX_HOST_FUNCTION(QString, GetStringValueOf, const QString& field);
//     }
//
//     map.Add(Fn::ADataSet::GetStringValueOf, Guarded<&KW::ADataSet::GetStringValueOf>);   // Host/Link.h
//     return Call<Fn::ADataSet::GetStringValueOf>(field);                                  // Framework/Proxy.h

namespace AW {
/// The add-in's half of a pair; opaque to the host.
class AProxy;
} // namespace AW

namespace KW {

/// The host's half of a pair; opaque to the add-in.
class ALink;
/// The host's object for one add-in; opaque to the add-in.
class CAddIn;

/// Any function, as the export maps hold it.
using TAnyFunction = void (*)();

/// The name and the signature of a function that one side offers the other.
template <class Signature>
struct GFunction {
    using Pointer = Signature*;

    const char* Class;
    const char* Name;
};

/// The names of a pair's class on either side, and the four functions that make and end its halves.
struct CLinkClass {
    constexpr CLinkClass(const char* host, const char* addIn = nullptr)
        : Host(host),
          AddIn(addIn ? addIn : host),
          NewLink{Host, "NewLink"},
          DelLink{Host, "DelLink"},
          NewObject{AddIn, "NewObject"},
          DelObject{AddIn, "DelObject"} {}

    const char* Host;
    const char* AddIn;
    GFunction<ALink*(CAddIn*, AW::AProxy*)> NewLink;
    GFunction<void(ALink*)> DelLink;
    GFunction<AW::AProxy*(ALink*)> NewObject;
    GFunction<void(AW::AProxy*)> DelObject;
};

} // namespace KW

/// A function of the host's link of the surrounding namespace's `kClass`. The link is its first argument.
#define VX_HOST_FUNCTION(Result, Name, ...)                                                                            \
    inline constexpr ::KW::GFunction<Result(::KW::ALink* __VA_OPT__(, ) __VA_ARGS__)> Name {                           \
        kClass.Host, #Name                                                                                             \
    }

/// A function of the add-in's proxy of the surrounding namespace's `kClass`. The proxy is its first argument.
#define VX_ADDIN_FUNCTION(Result, Name, ...)                                                                           \
    inline constexpr ::KW::GFunction<Result(::AW::AProxy* __VA_OPT__(, ) __VA_ARGS__)> Name {                          \
        kClass.AddIn, #Name                                                                                            \
    }
