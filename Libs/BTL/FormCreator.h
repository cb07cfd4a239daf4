#pragma once

#include "Platform/Form.h"

#include <QMap>

#include <memory>

namespace BTL {

/// The form classes of one program or library, by class name.
struct CClassModule {
    QString Path;
    QMap<QString, const QMetaObject*> Classes;
};

/// Enters a form class and its ancestors below `TForm`, each under the module that holds it. Other classes are ignored.
void RegisterFormClass(const QMetaObject* formClass);
/// The classes registered for a module's file name (without folder, whatever its case), or null.
const CClassModule* FindClassModule(const QString& fileName);

/// Holds the one instance of a form or data module, and creates it when it is first needed.
///
/// What is created while a main form exists belongs to the application, unless the creator was asked to own it.
/// A creator frees what it owns when it ends, and at the latest when the application does, so it may be a global.
class AAuto_FormCreator {
public:
    explicit AAuto_FormCreator(bool owned);
    AAuto_FormCreator(const AAuto_FormCreator&) = delete;
    virtual ~AAuto_FormCreator();

    QObject* CreateForm();
    /// Creates the instance for the application, whose first form becomes its main form.
    QObject* CreateForApplication();
    /// Creates the form and shows it modally.
    EModalResult ShowModal();
    /// Frees the instance, so that the next use creates a new one.
    void FreeForm();
    /// Makes the instance ahead, and lays out a window, while the program waits for something else: the next
    /// `CreateForm` or `CreateForApplication` takes it and runs its `AfterConstruction` then. It must not outlive the
    /// application: `FreeMadeAhead` frees it where nothing has taken it.
    void MakeAhead();
    void FreeMadeAhead() { fMadeAhead.reset(); }

    bool IsCreated() const { return fForm != nullptr; }

protected:
    virtual QObject* NewForm() = 0;
    /// Told of the instance before its `AfterConstruction` runs, and of null when it has gone.
    virtual void FormChanged(QObject* /*form*/) {}

    bool Owns() const { return fOwned; }
    QObject* Instance() const { return fForm; }

private:
    QObject* Create(bool owned);
    void Forget();
    static void FreeOwnedForms();

    QObject* fForm = nullptr;
    std::unique_ptr<QObject> fMadeAhead;
    bool fWantsToOwn;
    bool fOwned = false;
    QMetaObject::Connection fOnDestroyed;
};

/// The creator of a `T`, whose constructor takes no arguments or only its owner. `gDB_Cust->...` creates on demand.
template <class T>
class GAuto_FormCreator : public AAuto_FormCreator {
public:
    explicit GAuto_FormCreator(bool owned = false) : AAuto_FormCreator(owned) {
        RegisterFormClass(&T::staticMetaObject);
    }
    /// Also keeps `variable` pointing at the instance, and null while there is none.
    explicit GAuto_FormCreator(T*& variable, bool owned = false) : GAuto_FormCreator(owned) { fVariable = &variable; }
    ~GAuto_FormCreator() override {
        if (Owns())
            FreeForm();
    }

    T* CreateForm() { return static_cast<T*>(AAuto_FormCreator::CreateForm()); }
    T* operator->() { return CreateForm(); }
    T& operator*() { return *CreateForm(); }
    /// The instance, or null; creates nothing.
    T* Peek() const { return static_cast<T*>(Instance()); }

private:
    QObject* NewForm() override {
        if constexpr (std::is_default_constructible_v<T>)
            return new T;
        else
            return new T(nullptr);
    }
    void FormChanged(QObject* form) override {
        if (fVariable)
            *fVariable = static_cast<T*>(form);
    }

    T** fVariable = nullptr;
};

/// A local form: created at the first access and freed with the pointer.
template <class T>
class GAuto_FormPtr : public GAuto_FormCreator<T> {
public:
    GAuto_FormPtr() : GAuto_FormCreator<T>(true) {}
};

} // namespace BTL
