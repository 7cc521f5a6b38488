// libFuzzer entry: arbitrary bytes as a OFF file.
#include "fuzz_load.h"

using velmora::fuzzInputFile;
using velmora::fuzzLoad;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzzInputFile file("off");
    fuzzLoad(file, data, size);
    return 0;
}
