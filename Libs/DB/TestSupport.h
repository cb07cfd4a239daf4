#pragma once

#include <Qt>

class QString;
class TDataSet;
class TDataSource;

namespace DB {

/// The support key of data controls and trees: Ctrl+Shift+Alt+I shows what the dataset behind them holds (its
/// statement, state and the current row's visible fields), to be copied into a request for support. Secret and
/// bookkeeping fields stay out. True when the key was this one and has been handled.
bool ExecuteTestSupport(TDataSource* source, int key, Qt::KeyboardModifiers shift);
/// What that window shows.
QString TestSupportText(TDataSet* dataSet);

} // namespace DB
