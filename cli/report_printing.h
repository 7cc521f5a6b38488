// Plain-text rendering of a loadReport for velmora-cli.
#pragma once

#include <ostream>

#include "io/load_report.h"

// A few lines: lines read and ignored, repairs made, and what was skipped by reason with
// the first skipped lines or surfaces.
void printReport(std::ostream& out, const velmora::loadReport& report);
