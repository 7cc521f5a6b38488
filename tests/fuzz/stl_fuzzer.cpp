// libFuzzer entry: arbitrary bytes as a STL file.
#include "fuzz_load.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzzInputFile file("stl");
    fuzzLoad(file, data, size);
    return 0;
}
