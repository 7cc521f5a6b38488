// Plain-text renderings of a loadReport: velmora-cli's info and the viewer's load report.
#pragma once

#include <ostream>
#include <string>

#include "io/load_report.h"

namespace velmora {

// A few lines: lines read and ignored, repairs made, and what was skipped by reason with
// the first skipped lines or surfaces.
void printReport(std::ostream& out, const loadReport& report);

// One line naming what did not load as written, for a notice: "3 lines skipped, 2 vertices
// padded"; empty for a clean load. Skips, padded and copied vertices count; fans, welds and
// properties read past are what a reader does with a sound file and do not.
std::string reportSummary(const loadReport& report);

}  // namespace velmora
