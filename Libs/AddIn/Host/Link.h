#pragma once

#include "AddIn/Interface/FunctionExportMap.h"
#include "AddIn/Interface/Numbers.h"

class TBase_DB;

namespace KW {

/// The data module of a table, asked of the host anew each time; null for a number without one.
TBase_DB* GetDB(ETableDialog table);
/// The data module of a record dialog, or null.
TBase_DB* GetDialogDB(EDB_Dialog dialog);

/// The host's half of a pair. Whichever half ends first tells the other; a link that its add-in never frees ends with
/// that add-in.
class ALink {
public:
    /// Without a partner, the most derived constructor ends with `CreatePartner`. A link that the host uses for
    /// itself has no add-in.
    ALink(CAddIn* addIn, AW::AProxy* partner);
    ALink(const ALink&) = delete;
    /// Hands a partner that is still set to the add-in's "DelObject".
    virtual ~ALink();

    CAddIn* GetKW_AddIn() const { return fAddIn; }
    AW::AProxy* GetAW_Object() const { return fPartner; }
    void SetAW_Object(AW::AProxy* partner) { fPartner = partner; }

    /// Clears the add-in's stored error.
    void ClearError() const;

    /// As `GetDB` and `GetDialogDB`; a number that leads to no table says so through the add-in's stored error.
    TBase_DB* FindDB(ETableDialog table) const;
    TBase_DB* FindDialogDB(EDB_Dialog dialog) const;

protected:
    /// Asks the add-in's "NewObject" of that class for the partner.
    void CreatePartner(const CLinkClass& linkClass);

    /// The add-in's function, or null.
    template <class Signature>
    Signature* FindInAddIn(const GFunction<Signature>& function) const {
        return reinterpret_cast<Signature*>(FindInAddIn(function.Class, function.Name));
    }

private:
    TAnyFunction FindInAddIn(const char* className, const char* functionName) const;

    CAddIn* fAddIn;
    AW::AProxy* fPartner;
};

/// Stores an error on an add-in, which may be null.
void StoreError(CAddIn* addIn, const std::exception& error, bool isDatabaseWork);

enum EGuard : unsigned {
    /// The error is stored as a database error.
    kG_Database = 1,
    /// An earlier error stays until a failure replaces it.
    kG_KeepError = 2,
    /// The exception goes on to the add-in after it was stored.
    kG_Raise = 4,
};

/// Offers `Body` so that a failure is stored on the add-in and answered with `Neutral`, by default false, 0, null or
/// the empty value.
template <auto Body, unsigned Options, auto... Neutral>
struct GGuarded {
    template <class Result, class Half, class... Args>
    static Result Run(Half* link, Args... args) {
        if (!link)
            return Result(Neutral...);
        if constexpr (!(Options & kG_KeepError))
            link->ClearError();
        // The body may run a dialog during which the link goes; its add-in stays.
        CAddIn* const addIn = link->GetKW_AddIn();
        try {
            return GUnguarded<Body>::template Run<Result, Half, Args...>(link, std::forward<Args>(args)...);
        } catch (const std::exception& error) {
            StoreError(addIn, error, Options & kG_Database);
            if constexpr (Options & kG_Raise)
                throw;
            return Result(Neutral...);
        }
    }
};

template <auto Body, auto... Neutral>
inline constexpr GGuarded<Body, 0, Neutral...> Guarded;
template <auto Body, auto... Neutral>
inline constexpr GGuarded<Body, kG_Database, Neutral...> GuardedDb;
template <auto Body, auto... Neutral>
inline constexpr GGuarded<Body, kG_KeepError, Neutral...> GuardedKeepingError;
template <auto Body>
inline constexpr GGuarded<Body, kG_Database | kG_Raise> Raising;

/// Runs `work` as a guarded function does, storing a failure as a database error, and answers whether it succeeded.
/// With `raise`, which the add-in chooses at run time, the failure goes on to the add-in after it was stored.
template <class Work>
bool GuardedDbWork(const ALink& link, bool raise, Work&& work) {
    link.ClearError();
    try {
        work();
        return true;
    } catch (const std::exception& error) {
        StoreError(link.GetKW_AddIn(), error, true);
        if (raise)
            throw;
        return false;
    }
}

/// Offers "NewLink", which constructs a `Link` from the add-in and the partner.
template <class Link>
void AddNewLink(CFunctionExportMap& map, const CLinkClass& linkClass) {
    map.Add(linkClass.NewLink, [](CAddIn* addIn, AW::AProxy* partner) -> ALink* { return new Link(addIn, partner); });
}

/// Offers "DelLink", which ends a link without calling its partner back.
void AddDelLink(CFunctionExportMap& map, const CLinkClass& linkClass);

template <class Link>
void AddLinkPair(CFunctionExportMap& map, const CLinkClass& linkClass) {
    AddNewLink<Link>(map, linkClass);
    AddDelLink(map, linkClass);
}

} // namespace KW
