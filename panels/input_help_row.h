// One row of a list of inputs and what they do; a heading is a row whose action is empty.
#pragma once

namespace velmora {

struct inputHelpRow {
    const char* input;
    const char* action;  // empty for a heading
};

}  // namespace velmora
