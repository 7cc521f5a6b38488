#include "mesh/curvature_scale.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <vector>

#include "mesh/fitted_curvature.h"
#include "mesh/model_geometry.h"
#include "mesh/surface_neighbourhood.h"

namespace velmora {

namespace {

std::optional<double> parsePositive(std::string_view text) {
    double value = 0.0;
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || at != end || !std::isfinite(value) || !(value > 0.0))
        return std::nullopt;
    return value;
}

std::string shortNumber(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3g", value);
    return text;
}

double median(std::vector<double> values) {
    if (values.empty())
        return std::nan("");
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

}  // namespace

std::optional<curvatureScale> parseCurvatureScale(std::string_view text) {
    using kind = curvatureScale::kind;
    if (text == "one-ring")
        return curvatureScale{kind::oneRing, 0.0};
    if (text == "auto")
        return curvatureScale{kind::automatic, 0.0};
    if (text.empty())
        return std::nullopt;
    kind unit = kind::modelUnits;
    if (text.back() == 'e') {
        unit = kind::edgeLengths;
        text.remove_suffix(1);
    } else if (text.back() == '%') {
        unit = kind::diagonalPercent;
        text.remove_suffix(1);
    }
    const std::optional<double> value = parsePositive(text);
    if (!value || (unit == kind::diagonalPercent && *value > 100.0))
        return std::nullopt;
    return curvatureScale{unit, *value};
}

std::string curvatureScaleText(const curvatureScale& scale) {
    char number[32];
    std::snprintf(number, sizeof number, "%.17g", scale.value);
    switch (scale.unit) {
        case curvatureScale::kind::oneRing:
            return "one-ring";
        case curvatureScale::kind::automatic:
            return "auto";
        case curvatureScale::kind::modelUnits:
            return number;
        case curvatureScale::kind::edgeLengths:
            return std::string(number) + "e";
        case curvatureScale::kind::diagonalPercent:
            return std::string(number) + "%";
    }
    return "one-ring";
}

meshLengthUnits lengthUnitsOf(const meshObject& mesh) {
    meshLengthUnits units;
    units.meanEdge = mesh.meanEdgeLength;
    const auto box = boundingBox(mesh);
    double sum = 0.0;
    for (std::size_t axis = 0; axis < 3; ++axis) {
        const double d = box(1, axis) - box(0, axis);
        sum += d * d;
    }
    units.diagonal = std::sqrt(sum);
    return units;
}

std::string describeRadius(double radius, const meshLengthUnits& units) {
    std::string text = shortNumber(radius);
    std::vector<std::string> others;
    if (units.meanEdge > 0.0 && std::isfinite(units.meanEdge)) {
        char e[32];
        std::snprintf(e, sizeof e, "%.1fe", radius / units.meanEdge);
        others.push_back(e);
    }
    if (units.diagonal > 0.0 && std::isfinite(units.diagonal))
        others.push_back(shortNumber(100.0 * radius / units.diagonal) + "% of the diagonal");
    for (std::size_t i = 0; i < others.size(); ++i)
        text += (i == 0 ? " (" : ", ") + others[i];
    if (!others.empty())
        text += ")";
    return text;
}

autoRadiusChoice chooseAutoRadius(const meshObject& mesh) {
    constexpr double kCandidates[] = {2, 2.5, 3, 3.5, 4, 5, 6, 7, 8, 10, 12, 14, 16};
    constexpr std::size_t kSamples = 600;
    // Relative bias of a quadric fit's mean curvature at radius r on a surface whose larger
    // principal curvature is k: about kBias (k r)^2 (measured on spheres and tori, between
    // the sphere's 0.25 and the torus's 0.12).
    constexpr double kBias = 0.16;
    // Mean absolute value of a normal deviate, over its standard deviation.
    constexpr double kMeanAbsolute = 0.7979;

    const meshLengthUnits units = lengthUnitsOf(mesh);
    const double e = units.meanEdge;
    autoRadiusChoice choice;
    if (!(e > 0.0) || !std::isfinite(e))
        return choice;
    std::vector<double> radii;
    for (const double c : kCandidates)
        if (radii.empty() || c * e <= 0.1 * units.diagonal)
            radii.push_back(c * e);
    choice.radius = radii.front();

    // An even sample in id order, inner vertices where there are any.
    const std::vector<const meshVertex*> all = verticesInIdOrder(mesh);
    std::vector<const meshVertex*> sample;
    const std::size_t stride = std::max<std::size_t>(1, all.size() / kSamples);
    for (std::size_t i = 0; i < all.size(); i += stride)
        if (!all[i]->boundary)
            sample.push_back(all[i]);
    if (sample.empty())
        for (std::size_t i = 0; i < all.size(); i += stride)
            sample.push_back(all[i]);

    surfaceNeighbourhood neighbourhood;
    struct atRadius {
        std::vector<double> residual, spread, kmax, meanAbsH;
    };
    std::vector<atRadius> fits(radii.size());
    for (const meshVertex* v : sample) {
        const point3 orientation = faceNormalSum(*v);
        for (std::size_t r = 0; r < radii.size(); ++r) {
            neighbourhood.gather(*v, radii[r]);
            const jetFit fit = fitJet(neighbourhood.offsets(), orientation, 2, radii[r]);
            if (fit.status != jetFitStatus::fitted)
                continue;
            fits[r].residual.push_back(fit.residualRms);
            fits[r].spread.push_back(fit.meanCurvatureSpread);
            fits[r].kmax.push_back(std::max(std::fabs(fit.k1), std::fabs(fit.k2)));
            fits[r].meanAbsH.push_back(0.5 * std::fabs(fit.k1 + fit.k2));
        }
    }
    // The noise from the smallest radius that most sample vertices could fit, the curvature
    // from a middle radius where the noise has mostly averaged out.
    std::size_t first = 0;
    while (first < radii.size() && fits[first].residual.size() * 5 < sample.size() * 4)
        ++first;
    if (first == radii.size())
        return choice;
    const std::size_t middle = std::min(radii.size() - 1, std::max<std::size_t>(first, 6));
    choice.noise = median(fits[first].residual);
    choice.curvature = median(fits[middle].kmax);
    double meanH = 0.0;
    for (const double h : fits[middle].meanAbsH)
        meanH += h;
    meanH /= static_cast<double>(std::max<std::size_t>(1, fits[middle].meanAbsH.size()));
    if (!(meanH > 0.0) || !std::isfinite(meanH) || !std::isfinite(choice.noise)) {
        choice.radius = radii[first];
        return choice;
    }

    double best = INFINITY;
    for (std::size_t r = first; r < radii.size(); ++r) {
        if (fits[r].spread.size() * 5 < sample.size() * 4)
            continue;
        const double kr = choice.curvature * radii[r];
        const double bias = kBias * kr * kr;
        const double noise = kMeanAbsolute * choice.noise * median(fits[r].spread) / meanH;
        const double expected = std::sqrt(bias * bias + noise * noise);
        if (expected < best) {
            best = expected;
            choice.radius = radii[r];
        }
    }
    return choice;
}

double radiusFor(const curvatureScale& scale, const meshObject& mesh) {
    using kind = curvatureScale::kind;
    switch (scale.unit) {
        case kind::modelUnits:
            return scale.value;
        case kind::edgeLengths:
            return scale.value * mesh.meanEdgeLength;
        case kind::diagonalPercent:
            return scale.value * 0.01 * lengthUnitsOf(mesh).diagonal;
        case kind::automatic:
            return chooseAutoRadius(mesh).radius;
        case kind::oneRing:
            break;
    }
    return 0.0;
}

}  // namespace velmora
