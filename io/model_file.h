// Opening a model file for reading, shared by the readers.
#pragma once

#include <fstream>
#include <istream>
#include <string>

#include "io/load_report.h"

namespace velmora {

// Opens `path` in binary mode (line ends are handled by the readers). A directory opens but
// fails on its first read, so it counts as a file that cannot be opened. Records in `report`
// (if any) whether the file opened and, if not, why.
bool openModelFile(const std::string& path, std::ifstream& in, loadReport* report);

// Reads the next line of a model file. A line ends at LF; only a CR right before the LF (or at
// the end of the file) belongs to the line end. False at the end of the stream.
bool readModelLine(std::istream& in, std::string& line);

}  // namespace velmora
