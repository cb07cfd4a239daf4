#pragma once

#include "BTL/FormCreator.h"

namespace AWE {

/// What the creators of an add-in's forms share: the host learns their classes, and their forms end with the add-in.
class AAddInAuto_FormCreator {
public:
    static const QList<AAddInAuto_FormCreator*>& All();
    static void FreeForms();

    const QMetaObject* FormClass() const { return fFormClass; }

protected:
    AAddInAuto_FormCreator(BTL::AAuto_FormCreator& creator, const QMetaObject* formClass);
    ~AAddInAuto_FormCreator();

private:
    BTL::AAuto_FormCreator& fCreator;
    const QMetaObject* fFormClass;
};

/// The creator of an add-in's form or data module; it may be a global.
template <class T>
class GAuto_FormCreator : public BTL::GAuto_FormCreator<T>, public AAddInAuto_FormCreator {
public:
    GAuto_FormCreator() : BTL::GAuto_FormCreator<T>(true), AAddInAuto_FormCreator(*this, &T::staticMetaObject) {}
};

} // namespace AWE
