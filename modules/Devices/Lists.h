#pragma once

#include "Data/DataSet.h"

class QMenu;
class TBase_DbLST;
class TCTL_DBGrid;
namespace RO {
class ADatabase;
}

/// What the module's windows share.
namespace DEV {

RO::ADatabase& Database();
/// Reads the devices, due dates and reports again, as far as they are open and not being edited.
void RefreshLists();
/// Once the running action has ended; several calls make one refresh.
void RefreshListsSoon(QObject* context);
/// Lets a handler run after the one that the event has.
void Chain(TDataSetEvent& event, TDataSetEvent handler);

/// An empty menu for the commands around testing.
QMenu* AddTestMenu(TBase_DbLST& list);
/// Lets the user switch to the module's other main lists.
void AddListLinks(TBase_DbLST& list);

/// Colours the cells of a date that is overdue or soon due, as the options say. With a status field, a retired device's
/// row is marked as such instead.
void MarkDueDates(TCTL_DBGrid& grid, const QString& dateField, const QString& statusField = {});
/// Colours the result of a failed test.
void MarkFailedReports(TCTL_DBGrid& grid);

} // namespace DEV
