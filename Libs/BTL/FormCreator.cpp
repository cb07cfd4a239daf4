#include "BTL/FormCreator.h"

#include "BTL/Assert.h"
#include "BTL/Cursor.h"
#include "Platform/SharedLibrary.h"

#include <QFileInfo>

namespace BTL {
namespace {

// Creators are globals too, so these must be there before the first and after the last of them.

QMap<QString, CClassModule>& ClassModules() {
    static QMap<QString, CClassModule> modules;
    return modules;
}

/// The creators that own an instance, the youngest last.
QList<AAuto_FormCreator*>& Owners() {
    static QList<AAuto_FormCreator*> owners;
    return owners;
}

/// Registered, but not yet entered under their modules. Libraries are never unloaded, so the classes stay.
QList<const QMetaObject*>& PendingClasses() {
    static QList<const QMetaObject*> classes;
    return classes;
}

} // namespace

// Where a class lives is looked up only when the modules are asked for: the loader's search through the symbols of
// every library would cost each add-in's start.
void RegisterFormClass(const QMetaObject* formClass) {
    if (formClass && formClass->inherits(&TForm::staticMetaObject))
        PendingClasses() << formClass;
}

const CClassModule* FindClassModule(const QString& fileName) {
    for (const QMetaObject* formClass : std::exchange(PendingClasses(), {}))
        for (; formClass != &TForm::staticMetaObject; formClass = formClass->superClass()) {
            const QString path = Platform::ModuleFileOf(formClass->className());
            CClassModule& module = ClassModules()[QFileInfo(path).fileName().toCaseFolded()];
            module.Path = path;
            module.Classes[formClass->className()] = formClass;
        }
    const auto found = ClassModules().constFind(fileName.toCaseFolded());
    return found == ClassModules().cend() ? nullptr : &*found;
}

AAuto_FormCreator::AAuto_FormCreator(bool owned) : fWantsToOwn(owned) {
    Owners();
}

AAuto_FormCreator::~AAuto_FormCreator() {
    QObject::disconnect(fOnDestroyed);
}

QObject* AAuto_FormCreator::CreateForm() {
    if (fForm)
        return fForm;
    const TApplication* application = TApplication::Get();
    return Create(fWantsToOwn || !application || !application->MainForm());
}

QObject* AAuto_FormCreator::CreateForApplication() {
    UTL::Require(TApplication::Get() != nullptr);
    return fForm ? fForm : Create(false);
}

QObject* AAuto_FormCreator::Create(bool owned) {
    const CHourGlassCursor wait;
    std::unique_ptr<QObject> instance(fMadeAhead ? std::move(fMadeAhead) : std::unique_ptr<QObject>(NewForm()));
    fForm = instance.get();
    // Also when the application frees it, when it frees itself on closing, and when an exception passes below.
    fOnDestroyed = QObject::connect(fForm, &QObject::destroyed, [this] { Forget(); });
    FormChanged(fForm);

    if (auto* form = qobject_cast<TForm*>(fForm))
        form->AfterConstruction();
    else if (auto* dataModule = qobject_cast<TDataModule*>(fForm))
        dataModule->AfterConstruction();

    fOwned = owned;
    if (owned) {
        Owners().append(this);
        qRemovePostRoutine(FreeOwnedForms);
        qAddPostRoutine(FreeOwnedForms);
    } else {
        TApplication::Get()->Own(fForm);
    }
    return instance.release();
}

EModalResult AAuto_FormCreator::ShowModal() {
    auto* form = qobject_cast<TForm*>(CreateForm());
    UTL::Require(form != nullptr, "A data module cannot be shown");
    return form->ShowModal();
}

void AAuto_FormCreator::MakeAhead() {
    if (fForm || fMadeAhead)
        return;
    fMadeAhead.reset(NewForm());
    // Laid out too: the first layout loads the fonts of its styles, which takes milliseconds.
    if (auto* widget = qobject_cast<QWidget*>(fMadeAhead.get())) {
        widget->ensurePolished();
        widget->sizeHint();
        // Its parts forget their sizes again: in a window that has never been shown, a caption that
        // `AfterConstruction` gives a taller line would not reach the window's size otherwise.
        for (auto* part : widget->findChildren<QWidget*>())
            part->updateGeometry();
    }
}

void AAuto_FormCreator::FreeForm() {
    FreeMadeAhead();
    if (fForm)
        Platform::CDestroy()(fForm);
}

void AAuto_FormCreator::Forget() {
    Owners().removeOne(this);
    fForm = nullptr;
    fOwned = false;
    FormChanged(nullptr);
}

/// No window may outlive the application object.
void AAuto_FormCreator::FreeOwnedForms() {
    while (!Owners().isEmpty())
        Owners().last()->FreeForm();
}

} // namespace BTL
