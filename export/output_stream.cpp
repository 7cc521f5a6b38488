#include "export/output_stream.h"

#include <cerrno>
#include <cstring>

namespace velmora {

bool finishOutput(std::ostream& out, std::ostream& err) {
    // errno is not cleared first: a stream that failed while it was written to keeps the
    // reason of that failure there, and a flush of a failed stream sets nothing.
    out.flush();
    if (out)
        return true;
    const int why = errno;
    err << "velmora-cli: standard output: write failed"
        << (why != 0 ? std::string(": ") + std::strerror(why) : std::string()) << "\n";
    return false;
}

}  // namespace velmora
