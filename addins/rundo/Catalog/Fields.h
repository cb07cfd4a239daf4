#pragma once

#include <QList>
#include <QString>

class QFormLayout;
class QLabel;
class QWidget;
class TCTL_DBEdit;
class TCTL_DBLookupCombo;
class TDataSource;

// The fields that the catalogue's frames and dialogs share, each a row of a form bound to a data source. A required
// field has a bold label, by which the search for the next required field finds it.

namespace P_RU {

QLabel* NewFieldLabel(const QString& text, bool required, QWidget* buddy);
TCTL_DBEdit* AddFieldEdit(QFormLayout* form, TDataSource* source, const QString& field, const QString& label,
                          bool required = false);
/// A field that refers to another table of the class: a list for a code table, else a chooser.
TCTL_DBLookupCombo* AddFieldLookup(QFormLayout* form, TDataSource* source, int classNo, const QString& field,
                                   const QString& label, bool required = false);
/// The category of a question or measure, chosen in the list of the categories, where the user may also add one.
TCTL_DBLookupCombo* AddCategoryField(QFormLayout* form, TDataSource* source);
/// The hazard classes that an answer may stand for.
TCTL_DBLookupCombo* AddHazardClassField(QFormLayout* form, TDataSource* source);
/// The risk indicators before and after the measures, "fDBEd_RISKINDICATOR_PRE" and "fDBEd_RISKINDICATOR_POST".
QList<QWidget*> AddRiskIndicatorFields(QFormLayout* form, TDataSource* source);
/// Shows the rows of the fields in their forms while the setting "Riskindicator" is on, else hides them.
void FollowRiskIndicatorSetting(const QList<QWidget*>& fields);
/// The notes, as rich text.
void AddMemoField(QFormLayout* form, TDataSource* source, const QString& name);
/// The page "Extras" with the ten free fields, even ones on the left and odd ones on the right.
QWidget* NewExtrasPage(TDataSource* source);

} // namespace P_RU
