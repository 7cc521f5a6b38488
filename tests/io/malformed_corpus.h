// The large files of the malformed-input corpus, made on demand instead of kept in
// tests/data/malformed: the C++ corpus test makes them in memory, the Python tests through
// the make_malformed program, so both read the same bytes.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace velmora::malformed {

// The contents of the generated corpus file `name` ("garbage.obj", "fan.obj", "many.nurbs",
// ...), or nothing for a name the corpus does not generate.
std::optional<std::string> generatedFile(std::string_view name);

}  // namespace velmora::malformed
