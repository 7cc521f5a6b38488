// Writes 8-bit RGB pixels (rows top-down, no padding) as a PNG file, replacing `path` only once
// the whole file is written (see atomic_output.h). Returns "" or one line
// saying why the file could not be written.
//
// writePngStream writes the same PNG to an open stream (standard output) and flushes it.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace velmora {

std::string writePngFile(const std::string& path, int width, int height,
                         const std::vector<std::uint8_t>& rgb);
std::string writePngStream(std::FILE* file, int width, int height,
                           const std::vector<std::uint8_t>& rgb);

}  // namespace velmora
