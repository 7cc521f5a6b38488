// The end of what a command writes to standard output: a full disk or a closed pipe must not
// pass for success.
#pragma once

#include <ostream>

namespace velmora {

// Flushes `out`; false after one line on `err` when anything written to it was lost.
bool finishOutput(std::ostream& out, std::ostream& err);

}  // namespace velmora
