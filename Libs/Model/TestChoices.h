#pragma once

#include "Data/DataSetUtilities.h"

#include <QStringList>
#include <vector>

namespace RO {
class ADatabase;
}

namespace VXRO {

/// A key and the text that stands for it.
struct CChoice {
    DB::TID Key = 0;
    QString Text;
};

/// What a tester sees of a device before testing it, and what the test can be made for.
struct CTestChoices {
    /// Number, kind, manufacturer, type and "Serien-Nr. …", as far as they say something.
    QStringList Device;
    /// Customer and location, as far as they say something.
    QStringList Place;
    /// The device's due dates by date, each under its task kind or else its task.
    std::vector<CChoice> DueDates;
    /// The name of the plan that the device's type and the device itself give; empty when they give none.
    QString OwnSpec;
    /// The other specifications by name.
    std::vector<CChoice> OtherSpecs;
    std::vector<CChoice> TestKinds;
    /// A first test for a device that has never been tested, else a repeated one.
    DB::TID TestKind = 0;

    static CTestChoices Of(RO::ADatabase& database, DB::TID deviceId);
};

} // namespace VXRO
