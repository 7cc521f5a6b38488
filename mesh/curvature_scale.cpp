#include "mesh/curvature_scale.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <iterator>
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

namespace {

// A height polynomial auto may choose, and the relative bias of its fitted mean curvature at
// radius r on a surface whose larger principal curvature is k: about bias (k r)^power. Both
// were measured on the noise-free surfaces of bench/velmora_accuracy.cpp, from the mean
// relative |H| error at 2 to 16 edge lengths against the k auto itself estimates (the median
// of the quadric fits' larger |curvature| at the middle radius). Quadric: 0.15 to 0.19 on the
// two tori, 0.22 on the ellipsoid, 0.25 on the sphere. Quartic: 0.03 to 0.05 on the tori,
// 0.07 on the ellipsoid, 0.08 on the sphere. Each is taken from the tori's range: a curvature that
// varies across the ball is where the quartic's extra terms pay, and where the quadric's
// bias matters most. A cubic was measured too: its odd terms average out over a ball on
// these surfaces, leaving the quadric's bias with more noise, so it never wins.
struct fitModel {
    int degree;
    double bias;
    int power;
    // Below this many edge lengths a quartic's 15 terms meet 20 to 30 vertices, nearly on rings
    // on a regular mesh, and its system is close to singular at vertices a sample can miss.
    double smallestEdges;
};
constexpr fitModel kFitModels[] = {{2, 0.16, 2, 0.0}, {4, 0.04, 4, 3.0}};
constexpr int kFitDegrees[] = {2, 4};
constexpr std::size_t kModels = std::size(kFitModels);
static_assert(std::size(kFitDegrees) == kModels);

}  // namespace

namespace {

// Mean absolute value of a normal deviate, over its standard deviation.
constexpr double kMeanAbsolute = 0.7979;
// Expected errors below this are all good enough: the first candidate to reach it, the
// smallest radius and the lowest degree, is taken, the cheapest pass (on a clean mesh a wide
// quartic would be a few times slower for a gain nobody sees).
constexpr double kGoodEnough = 0.01;

// The radii auto tries, in edge lengths, up to a tenth of the diagonal (at least one).
std::vector<double> candidateRadii(const meshLengthUnits& units) {
    constexpr double kCandidates[] = {2, 2.5, 3, 3.5, 4, 5, 6, 7, 8, 10, 12, 14, 16};
    std::vector<double> radii;
    for (const double c : kCandidates)
        if (radii.empty() || c * units.meanEdge <= 0.1 * units.diagonal)
            radii.push_back(c * units.meanEdge);
    return radii;
}

// An even sample in id order, inner vertices where there are any.
std::vector<const meshVertex*> sampleVertices(const meshObject& mesh) {
    constexpr std::size_t kSamples = 600;
    const std::vector<const meshVertex*> all = verticesInIdOrder(mesh);
    std::vector<const meshVertex*> sample;
    const std::size_t stride = std::max<std::size_t>(1, all.size() / kSamples);
    for (std::size_t i = 0; i < all.size(); i += stride)
        if (!all[i]->boundary)
            sample.push_back(all[i]);
    if (sample.empty())
        for (std::size_t i = 0; i < all.size(); i += stride)
            sample.push_back(all[i]);
    return sample;
}

// Per radius: the quadric's residuals and curvatures, and each degree's number of fits and
// sum of noise spreads. The mean spread, not the median, so that a degree whose system is
// nearly singular at a few vertices pays for the noise they would get.
struct fitsAtRadius {
    std::vector<double> residual, kmax, meanAbsH;
    std::size_t fitted[kModels] = {};
    double spreadSum[kModels] = {};
};

std::vector<fitsAtRadius> fitSample(const std::vector<const meshVertex*>& sample,
                                    const std::vector<double>& radii, double meanEdge) {
    surfaceNeighbourhood neighbourhood;
    std::vector<fitsAtRadius> fits(radii.size());
    for (const meshVertex* v : sample) {
        const point3 orientation = faceNormalSum(*v);
        for (std::size_t r = 0; r < radii.size(); ++r) {
            neighbourhood.gather(*v, radii[r]);
            std::size_t models = 0;
            while (models < kModels && radii[r] >= kFitModels[models].smallestEdges * meanEdge)
                ++models;
            jetFit fit[kModels];
            fitJets(neighbourhood.offsets(), orientation, {kFitDegrees, models}, radii[r],
                    {fit, models});
            for (std::size_t m = 0; m < models; ++m) {
                if (fit[m].status != jetFitStatus::fitted)
                    continue;
                ++fits[r].fitted[m];
                fits[r].spreadSum[m] += fit[m].meanCurvatureSpread;
            }
            const jetFit& quadric = fit[0];
            if (quadric.status != jetFitStatus::fitted)
                continue;
            fits[r].residual.push_back(quadric.residualRms);
            fits[r].kmax.push_back(std::max(std::fabs(quadric.k1), std::fabs(quadric.k2)));
            fits[r].meanAbsH.push_back(0.5 * std::fabs(quadric.k1 + quadric.k2));
        }
    }
    return fits;
}

// The radius and degree of the least expected error (bias and noise together), from the
// first radius most of the sample could fit.
void pickRadiusAndDegree(const std::vector<fitsAtRadius>& fits, const std::vector<double>& radii,
                         std::size_t first, std::size_t samples, double meanH,
                         autoRadiusChoice& choice) {
    double best = INFINITY;
    for (std::size_t r = first; r < radii.size(); ++r) {
        const std::size_t quadrics = fits[r].fitted[0];
        if (quadrics * 5 < samples * 4)
            continue;
        for (std::size_t m = 0; m < kModels; ++m) {
            // A higher degree only where it fits wherever the quadric does.
            const std::size_t fitted = fits[r].fitted[m];
            if (fitted == 0 || fitted < quadrics)
                continue;
            const double kr = choice.curvature * radii[r];
            const double bias = kFitModels[m].bias * std::pow(kr, kFitModels[m].power);
            const double spread = fits[r].spreadSum[m] / static_cast<double>(fitted);
            const double noise = kMeanAbsolute * choice.noise * spread / meanH;
            const double expected = std::max(kGoodEnough, std::sqrt(bias * bias + noise * noise));
            if (expected < best) {
                best = expected;
                choice.radius = radii[r];
                choice.degree = kFitModels[m].degree;
            }
        }
    }
}

}  // namespace

autoRadiusChoice chooseAutoRadius(const meshObject& mesh) {
    const meshLengthUnits units = lengthUnitsOf(mesh);
    const double e = units.meanEdge;
    autoRadiusChoice choice;
    if (!(e > 0.0) || !std::isfinite(e))
        return choice;
    const std::vector<double> radii = candidateRadii(units);
    choice.radius = radii.front();
    const std::vector<const meshVertex*> sample = sampleVertices(mesh);
    const std::vector<fitsAtRadius> fits = fitSample(sample, radii, e);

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
    pickRadiusAndDegree(fits, radii, first, sample.size(), meanH, choice);
    return choice;
}

fittedScale fittedScaleFor(const curvatureScale& scale, const meshObject& mesh) {
    if (scale.unit == curvatureScale::kind::automatic) {
        const autoRadiusChoice choice = chooseAutoRadius(mesh);
        return {choice.radius, choice.degree};
    }
    return {radiusFor(scale, mesh), kFittedJetDegree};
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
