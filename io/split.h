// Field splitting with stream-getline semantics, used by the .nurbs reader.
//
// Adjacent delimiters give an empty field, a leading delimiter an empty first field, a
// trailing delimiter no trailing empty field, and an empty text no field at all.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace velmora {

std::vector<std::string> split(std::string_view text, char delimiter);

}  // namespace velmora
