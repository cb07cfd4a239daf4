#include "modules/Devices/Types/Intervals.h"

#include "Data/DataSet.h"
#include "Model/Device.h"

namespace DEV {
namespace {

QString CountField(int hazardClass) {
    return QString("F_INTERVAL_%1").arg(hazardClass);
}

QString UnitField(int hazardClass) {
    return QString("F_INTERVAL_UNIT_%1").arg(hazardClass);
}

} // namespace

void CheckIntervals(TDataSet* dataSet) {
    for (int hazardClass = 0; hazardClass < VXRO::kHazardClassCount; ++hazardClass) {
        const TField* count = dataSet->FieldByName(CountField(hazardClass));
        const int unit = dataSet->FieldByName(UnitField(hazardClass))->AsInteger();
        if (count->AsInteger() < 0)
            throw EDatabaseError(
                QString("Das Prüfintervall der Gefährdungsklasse %1 kann nicht negativ sein.").arg(hazardClass),
                count->FieldName);
        if (count->AsInteger() > 0 && unit <= 0)
            throw EDatabaseError(QString("Bitte wählen Sie die Einheit des Prüfintervalls der Gefährdungsklasse %1, "
                                         "zum Beispiel Monat(e).")
                                     .arg(hazardClass),
                                 UnitField(hazardClass));
    }
}

bool IntervalsChanged(TDataSet* dataSet, const QString& generalField) {
    if (!generalField.isEmpty() && dataSet->FieldByName(generalField)->IsChanged())
        return true;
    for (int hazardClass = 0; hazardClass < VXRO::kHazardClassCount; ++hazardClass)
        if (dataSet->FieldByName(CountField(hazardClass))->IsChanged() ||
            dataSet->FieldByName(UnitField(hazardClass))->IsChanged())
            return true;
    return false;
}

} // namespace DEV
