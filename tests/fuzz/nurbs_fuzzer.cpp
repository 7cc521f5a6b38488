// libFuzzer entry: arbitrary bytes as a .nurbs file.
#include "fuzz_load.h"

using velmora::fuzzInputFile;
using velmora::fuzzLoad;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzzInputFile file("nurbs");
    fuzzLoad(file, data, size);
    return 0;
}
