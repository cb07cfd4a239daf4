#pragma once

#include <functional>

namespace VXC {

class CLog;

/// Runs an export's work: an exception goes to the log and gives `failure`; " -> " and the result end the line.
int Guarded(CLog& log, int failure, const std::function<int()>& work) noexcept;

} // namespace VXC
