/*
 * Builds the continuous map of one quantity: mapValues gathers the values, computeScalarMapping
 * turns them into a summary, range and histogram, and vertexMapColor then colours single vertices
 * under that range. The boundary test in mapValues and the one in vertexMapColor must agree, or a
 * vertex could be coloured without having counted towards the range.
 */
#include "color/scalar_map.h"

namespace velmora {

scalarMapSettings defaultScalarMapSettings(vertexQuantity q) {
    scalarMapSettings s;
    s.quantity = q;
    s.symmetric = quantityIsSigned(q);
    s.scale = s.symmetric ? colorScale::coolWarm : colorScale::viridis;
    return s;
}

std::vector<double> mapValues(const meshModel& model, const scalarMapSettings& settings,
                              std::size_t* leftOut) {
    std::vector<double> values;
    std::size_t skipped = 0;
    for (const auto& mesh : model.meshObjects) {
        values.reserve(values.size() + mesh->vertices.size());
        for (const auto& [id, v] : mesh->vertices) {
            if (v->boundary && !settings.includeBoundary) {
                ++skipped;
                continue;
            }
            // Non-finite values are passed on too, so that the summary and the histogram can count
            // them.
            values.push_back(quantityValue(*v, settings.quantity));
        }
    }
    if (leftOut != nullptr)
        *leftOut = skipped;
    return values;
}

scalarMapping computeScalarMapping(const meshModel& model, const scalarMapSettings& settings) {
    scalarMapping m;
    const std::vector<double> values = mapValues(model, settings, &m.leftOut);
    m.summary = summarizeValues(values);
    // A manual range is used as given; `symmetric` has no effect on it.
    m.range =
        settings.autoRange ? robustRange(m.summary, settings.symmetric) : settings.manualRange;
    // Binned over the colour range, so values outside it show up in `below` and `above`.
    m.histogram = histogramOf(values, m.range);
    return m;
}

std::array<float, 3> vertexMapColor(const meshVertex& v, const scalarMapSettings& settings,
                                    const valueRange& range) {
    if (v.boundary && !settings.includeBoundary)
        return kNeutralGrey;
    return valueColor(settings.scale, quantityValue(v, settings.quantity), range);
}

}  // namespace velmora
