#include "render/debug_output.h"

#include <cstdio>

void debugOutput(std::string_view message) {
    std::fwrite(message.data(), 1, message.size(), stderr);
    std::fputc('\n', stderr);
    std::fflush(stderr);
}
