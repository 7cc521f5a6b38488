// make_malformed NAME OUT: writes the generated corpus file NAME (malformed_corpus.h) to OUT,
// for the Python tests, which read the same files as the C++ corpus test.
#include <cstdio>
#include <fstream>
#include <iostream>

#include "malformed_corpus.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: make_malformed NAME OUT\n";
        return 2;
    }
    const auto contents = velmora::malformed::generatedFile(argv[1]);
    if (!contents) {
        std::cerr << "make_malformed: no generated corpus file is called " << argv[1] << "\n";
        return 2;
    }
    std::ofstream out(argv[2], std::ios::binary);
    out.write(contents->data(), static_cast<std::streamsize>(contents->size()));
    out.close();
    if (!out) {
        std::cerr << "make_malformed: cannot write " << argv[2] << "\n";
        return 1;
    }
    return 0;
}
