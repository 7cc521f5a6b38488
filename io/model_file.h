// Opening a model file for reading, shared by the readers.
#pragma once

#include <fstream>
#include <string>

#include "io/load_report.h"

// Opens `path` in binary mode (line ends are handled by the readers). A directory opens but
// fails on its first read, so it counts as a file that cannot be opened. Records in `report`
// (if any) whether the file opened and, if not, why.
bool openModelFile(const std::string& path, std::ifstream& in, loadReport* report);
