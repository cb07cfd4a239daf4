#pragma once

#include <concepts>
#include <utility>

namespace UTL {

/// An object that counts its owners and frees itself with the last; the count can be held across the add-in boundary.
class AAutoObj {
public:
    AAutoObj() = default;
    /// A copy has no owners yet, and an assignment leaves the owners as they are.
    AAutoObj(const AAutoObj&) {}
    AAutoObj& operator=(const AAutoObj&) { return *this; }
    virtual ~AAutoObj();

    void Retain() const { ++fReferences; }
    void Release() const noexcept;
    int RefCount() const { return fReferences; }

private:
    mutable int fReferences = 0;
};

/// One owner of an `AAutoObj`.
template <class T>
class GAutoPtr {
public:
    GAutoPtr(T* object = nullptr) : fObject(object) {
        if (fObject)
            fObject->Retain();
    }
    GAutoPtr(const GAutoPtr& other) : GAutoPtr(other.fObject) {}
    GAutoPtr(GAutoPtr&& other) noexcept : fObject(std::exchange(other.fObject, nullptr)) {}
    template <class U>
    requires std::convertible_to<U*, T*> GAutoPtr(const GAutoPtr<U>& other) : GAutoPtr(other.get()) {}
    ~GAutoPtr() {
        if (fObject)
            fObject->Release();
    }

    GAutoPtr& operator=(GAutoPtr other) noexcept {
        std::swap(fObject, other.fObject);
        return *this;
    }

    T* get() const { return fObject; }
    T* operator->() const { return fObject; }
    T& operator*() const { return *fObject; }
    explicit operator bool() const { return fObject != nullptr; }
    bool operator==(const GAutoPtr&) const = default;

private:
    T* fObject;
};

} // namespace UTL
