#pragma once

#include "AddIn/Interface/Function.h"

#include <functional>
#include <map>
#include <string>

namespace KW {

/// The class whose object a member function, or a lambda with a reference as its first parameter, works on.
template <class Body>
struct GTargetOf : GTargetOf<decltype(std::function{std::declval<Body>()})> {};
template <class Result, class First, class... Rest>
struct GTargetOf<std::function<Result(First, Rest...)>> {
    using Type = std::remove_cvref_t<First>;
};
template <class Member, class Class>
struct GTargetOf<Member Class::*> {
    using Type = Class;
};

/// Offers `Body` as it is: its exceptions reach the caller on the other side.
template <auto Body>
struct GUnguarded {
    template <class Result, class Half, class... Args>
    static Result Run(Half* half, Args... args) {
        using Target = typename GTargetOf<decltype(Body)>::Type;
        if (!half)
            return Result();
        return static_cast<Result>(std::invoke(Body, *static_cast<Target*>(half), std::forward<Args>(args)...));
    }
};
template <auto Body>
inline constexpr GUnguarded<Body> Unguarded;

/// The functions that one side offers, by class and function name.
class CFunctionExportMap {
public:
    /// Offers a member function or lambda, wrapped by its grade, under the declared name and signature.
    template <class Result, class Half, class... Args, class Grade>
    requires requires { &Grade::template Run<Result, Half, Args...>; }
    void Add(const GFunction<Result(Half*, Args...)>& function, Grade) {
        Add(function, &Grade::template Run<Result, Half, Args...>);
    }

    template <class Signature>
    void Add(const GFunction<Signature>& function, std::type_identity_t<Signature*> pointer) {
        Insert(function.Class, function.Name, reinterpret_cast<TAnyFunction>(pointer));
    }

    /// Null when there is none. Names are case-sensitive.
    TAnyFunction Find(const char* className, const char* functionName) const {
        const auto found = fFunctions.find(Key(className, functionName));
        return found == fFunctions.end() ? nullptr : found->second;
    }

    /// By "Class.Function".
    const std::map<std::string, TAnyFunction>& Functions() const { return fFunctions; }

private:
    static std::string Key(const char* className, const char* functionName) {
        return std::string(className) + '.' + functionName;
    }

    /// Asserts that the name is new; the later function wins.
    void Insert(const char* className, const char* functionName, TAnyFunction function);

    std::map<std::string, TAnyFunction> fFunctions;
};

} // namespace KW
