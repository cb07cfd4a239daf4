#include "AddIn/Framework/FormCreator.h"

#include "AddIn/Framework/AddIn.h"

namespace AWE {
namespace {

/// Creators are globals, so this must be there before the first of them.
QList<AAddInAuto_FormCreator*>& Creators() {
    static QList<AAddInAuto_FormCreator*> creators;
    return creators;
}

} // namespace

AAddInAuto_FormCreator::AAddInAuto_FormCreator(BTL::AAuto_FormCreator& creator, const QMetaObject* formClass)
    : fCreator(creator), fFormClass(formClass) {
    Creators().append(this);
    // The others reach the host at the end of "Init".
    if (AW::IsLinked())
        AW::AAddIn::RegisterFormClass(formClass);
}

AAddInAuto_FormCreator::~AAddInAuto_FormCreator() {
    Creators().removeOne(this);
}

const QList<AAddInAuto_FormCreator*>& AAddInAuto_FormCreator::All() {
    return Creators();
}

void AAddInAuto_FormCreator::FreeForms() {
    // A form may own creators, so the list can shrink meanwhile.
    for (qsizetype index = Creators().size(); index-- > 0;)
        if (index < Creators().size())
            Creators()[index]->fCreator.FreeForm();
}

} // namespace AWE
