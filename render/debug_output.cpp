/*
 * Writes by length, so the message needs no terminator, and flushes after the newline.
 */
#include "render/debug_output.h"

#include <cstdio>

namespace velmora {

void debugOutput(std::string_view message) {
    std::fwrite(message.data(), 1, message.size(), stderr);
    std::fputc('\n', stderr);
    std::fflush(stderr);
}

}  // namespace velmora
