// velmora-cli info: per mesh the vertex, face and half-edge counts, boundary vertices and
// mean edge length (as computed at load time, before quads are split; "none" without
// faces), the model's bounding box after centring ("none" without vertices), the reader's
// report, and how many vertices share their exact
// position with another vertex of their mesh (candidates for --weld).
#pragma once

#include <ostream>
#include <string>

namespace velmora {

// Returns the process exit status: 0, or 1 after one line on `err`.
// `weld` loads the model with its vertices welded by position.
int runInfo(const std::string& path, std::ostream& out, std::ostream& err, bool weld = false);

}  // namespace velmora
