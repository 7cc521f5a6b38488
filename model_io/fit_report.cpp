/*
 * Writes one line per mesh about its curvature fit, up to kFitLines, then a single summary for the
 * rest, and words the message for an unreadable radius. Paths and user text go through printable
 * first.
 */
#include "model_io/fit_report.h"

#include "model_io/terminal_text.h"

namespace velmora {

constexpr std::size_t kFitLines = 100;

void reportFits(const std::string& path, const std::vector<velmora::fittedMeshReport>& fits,
                std::ostream& err) {
    for (std::size_t m = 0; m < fits.size() && m < kFitLines; ++m)
        err << printable(path) << ", mesh " << m << ": curvature fitted at "
            << velmora::describeFit(fits[m]) << "\n";
    if (fits.size() <= kFitLines)
        return;
    std::size_t missing = 0;
    // Adds up the vertices without a value, for either reason, over the meshes that got no line of
    // their own.
    for (std::size_t m = kFitLines; m < fits.size(); ++m)
        missing += fits[m].tooFewNeighbours + fits[m].degenerate;
    // Mesh numbers start at 0, so 150 meshes give "meshes 100 to 149".
    err << printable(path) << ", meshes " << kFitLines << " to " << fits.size() - 1
        << ": curvature fitted, no value at " << missing
        << (missing == 1 ? " vertex\n" : " vertices\n");
}

std::string radiusMistake(const std::string& text) {
    return "--radius needs a radius: 0.25 (model units), 3e (mean edge lengths), 1% (of the "
           "bounding-box diagonal), auto or one-ring, not \"" +
           printable(text) + "\"";
}

}  // namespace velmora
