// velmora-cli curvature --radius: the fitted estimates in the one-ring CSV's columns.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <sstream>

#include "run_cli.h"
#include "shapes/generated_mesh.h"

namespace velmora {

namespace {

// A sphere of radius 2 whose vertices were moved along the normal by noise of a tenth of
// an edge length, as a scan's would be.
std::string noisySphereObj() {
    generatedMesh mesh = scaledMesh(makeIcosphere(4), 2.0);
    // The fixed seed makes the tests that call this helper work on the same mesh, run after run,
    // so their thresholds don't depend on chance.
    std::mt19937 random(3);
    std::normal_distribution<double> deviate(0.0, 0.1 * 0.15);
    for (auto& p : mesh.positions) {
        const double length = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
        for (double& c : p)
            c *= (length + deviate(random)) / length;
    }
    return objText(mesh, "sphere");
}

// "3.0e, 1.2% of the diagonal" followed by exactly `tail`. (A scanf "%lfe" would take the
// "e" for an exponent.)
bool inEdgesAndPercent(const std::string& text, const std::string& tail) {
    // In "3.0e, 1.2% of the diagonal" the marks are found at 3 and 9; the first number is the 3
    // characters before the "e", and the second starts at 3 + 3 = 6 and runs for 9 - 3 - 3 = 3
    // characters, "1.2".
    const std::size_t e = text.find("e, ");
    const std::size_t percent = text.find("% of the diagonal");
    // Both marks must be there and in this order before the lengths below are computed: they are
    // unsigned, and a percent sign ahead of the "e" would wrap around.
    if (e == std::string::npos || percent == std::string::npos || percent < e)
        return false;
    const double edges = std::stod(text.substr(0, e));
    const double share = std::stod(text.substr(e + 3, percent - e - 3));
    // The rest of the text is compared up to its end, so a further line on stderr fails the check
    // too.
    return edges > 0.0 && share > 0.0 &&
           text.substr(percent + std::string("% of the diagonal").size()) == tail;
}

}  // namespace

TEST(FittedCurvatureCommand, CsvKeepsItsColumnsAndFillsThemWithTheFit) {
    testTempDir dir;
    const std::string model = dir.write("sphere.obj", noisySphereObj());
    const cliResult oneRing = runCli({"curvature", model, "--csv", "-"});
    const cliResult named = runCli({"curvature", model, "--csv", "-", "--radius", "one-ring"});
    // A plain number is in model units: 0.6 is about four of the 0.15 edges that the noise was
    // scaled by.
    const cliResult fitted = runCli({"curvature", model, "--csv", "-", "--radius", "0.6"});
    ASSERT_EQ(oneRing.status, 0) << oneRing.err;
    ASSERT_EQ(fitted.status, 0) << fitted.err;
    // Naming one-ring must give the default's CSV byte for byte and, unlike a fit, print nothing
    // on stderr.
    EXPECT_EQ(named.out, oneRing.out);
    EXPECT_EQ(named.err, "");
    // One line on stderr says the radius in all three units.
    const std::string prefix = model + ", mesh 0: curvature fitted at radius 0.6 (";
    // rfind with position 0 can match only at the start, which makes this a prefix test. It is an
    // ASSERT because the next line cuts the prefix off.
    ASSERT_EQ(fitted.err.rfind(prefix, 0), 0u) << fitted.err;
    EXPECT_TRUE(inEdgesAndPercent(fitted.err.substr(prefix.size()), ")\n")) << fitted.err;

    const std::vector<std::string> before = lines(oneRing.out), after = lines(fitted.out);
    // Equal row counts let the loop index both outputs with one n; row 0 is the header, so the
    // data begins at 1.
    ASSERT_EQ(before.size(), after.size());
    EXPECT_EQ(after[0], before[0]);
    double oneRingError = 0.0, fittedError = 0.0, fittedK = 0.0, fittedK1 = 0.0, fittedK2 = 0.0;
    for (std::size_t n = 1; n < after.size(); ++n) {
        const auto a = fields(before[n]), b = fields(after[n]);
        ASSERT_EQ(b.size(), 22u);
        // Position, angle sum, mixed area and the boundary flag are the mesh's own.
        for (const std::size_t same : {0, 1, 2, 3, 4, 19, 20, 21})
            EXPECT_EQ(b[same], a[same]) << "column " << same << " of row " << n;
        // Columns 2 to 4 hold the position. The sphere is centred on the origin, so position / r
        // is the outward direction that the normal in columns 5 to 7 is measured against.
        const double x = std::stod(b[2]), y = std::stod(b[3]), z = std::stod(b[4]);
        const double r = std::sqrt(x * x + y * y + z * z);
        // The fitted normal points outwards; K = 1/4, H = -1/2, k1 = k2 = 1/2, sign class 1
        // (within the noise: judged on the mean).
        EXPECT_GT((std::stod(b[5]) * x + std::stod(b[6]) * y + std::stod(b[7]) * z) / r, 0.99);
        EXPECT_EQ(b[12], "1");
        // Relative errors are summed here and averaged after the loop: a K of 0.3 adds 0.05 / 0.25
        // = 0.2. Single rows may be far off, as only the mean is bounded.
        fittedK += std::fabs(std::stod(b[8]) - 0.25) / 0.25;
        fittedK1 += std::fabs(std::stod(b[10]) - 0.5) / 0.5;
        fittedK2 += std::fabs(std::stod(b[11]) - 0.5) / 0.5;
        // H is -1/2 on this sphere, so adding 0.5 gives the error. Column 9 is read from both runs
        // to compare the two estimates on the same noise.
        oneRingError += std::fabs(std::stod(a[9]) + 0.5);
        fittedError += std::fabs(std::stod(b[9]) + 0.5);
    }
    const double rows = static_cast<double>(after.size() - 1);
    EXPECT_LT(fittedK / rows, 0.15);
    EXPECT_LT(fittedK1 / rows, 0.15);
    EXPECT_LT(fittedK2 / rows, 0.15);
    // Both sums run over the same rows, so they compare as the means would, without dividing.
    EXPECT_LT(fittedError, 0.1 * oneRingError);
}

TEST(FittedCurvatureCommand, VerticesWithoutAFitAreNaNAndCounted) {
    testTempDir dir;
    // Two triangles with four vertices in all: no vertex has more than three others to fit to,
    // however large the radius.
    const std::string model =
        dir.write("pair.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nv 1 1 0.2\nf 1 2 3\nf 2 4 3\n");
    const cliResult run = runCli({"curvature", model, "--csv", "-", "--radius", "3e"});
    // Vertices without a value are reported on stderr but don't make the command fail.
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("mesh 0: curvature fitted at radius "), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("; no value at 4 vertices (4 with too few neighbours within the "
                           "radius)\n"),
              std::string::npos)
        << run.err;
    const auto rows = lines(run.out);
    ASSERT_EQ(rows.size(), 5u);
    for (std::size_t n = 1; n < rows.size(); ++n) {
        const auto f = fields(rows[n]);
        // Column 5 belongs to the normal, and 8 to 11 are K, H, k1 and k2, as in the sphere test.
        for (const std::size_t column : {5, 8, 9, 10, 11, 13})
            EXPECT_EQ(f[column], "nan") << rows[n];
        // The sign class stays a number when there is no fit: 0, where the sphere's rows have 1.
        EXPECT_EQ(f[12], "0");
    }
}

TEST(FittedCurvatureCommand, ARadiusThatDoesNotParseIsRefused) {
    const std::string sample = std::string(VELMORA_SAMPLES_DIR) + "/two_objects.obj";
    // Being a number is not enough: "0", "-2" and "nan" are refused with the same message as
    // "ring".
    for (const char* bad : {"", "0", "-2", "3x", "e", "200%", "nan", "ring"}) {
        SCOPED_TRACE(bad);
        const cliResult run = runCli({"curvature", sample, "--radius", bad});
        EXPECT_NE(run.status, 0);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err.rfind("velmora-cli: --radius needs a radius: 0.25 (model units), 3e "
                                "(mean edge lengths), 1% (of the bounding-box diagonal), auto or "
                                "one-ring, not \"" +
                                    std::string(bad) + "\"\n",
                                0),
                  0u)
            << run.err;
    }
}

TEST(FittedCurvatureCommand, AutoSaysWhatItChoseAndIsRepeatable) {
    testTempDir dir;
    const std::string model = dir.write("sphere.obj", noisySphereObj());
    const cliResult first = runCli({"curvature", model, "--csv", "-", "--radius", "auto"});
    ASSERT_EQ(first.status, 0) << first.err;
    const std::string prefix = model + ", mesh 0: curvature fitted at radius ";
    ASSERT_EQ(first.err.rfind(prefix, 0), 0u) << first.err;
    // The search starts behind the prefix, so a " (" within the model's path can't be taken for
    // the one after the radius.
    const std::size_t open = first.err.find(" (", prefix.size());
    ASSERT_NE(open, std::string::npos) << first.err;
    // stod stops at the blank after the number, so the rest of the line does no harm.
    EXPECT_GT(std::stod(first.err.substr(prefix.size())), 0.0);
    EXPECT_TRUE(inEdgesAndPercent(first.err.substr(open + 2), "), chosen automatically\n"))
        << first.err;
    const cliResult second = runCli({"curvature", model, "--csv", "-", "--radius", "auto"});
    EXPECT_EQ(second.out, first.out);
}

}  // namespace velmora
