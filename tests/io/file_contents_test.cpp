// Reading a model file into memory of our own: a file shortened while it is read gives an
// error or the data as it was, never a bus error (as a mapping of it would).
#include "io/file_contents.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>

#include "io/model_loader.h"
#include "shapes/generated_mesh.h"
#include "tests/support/test_temp_dir.h"

namespace velmora {

namespace {

TEST(FileContents, AFileShortenedAfterItsFirstBytesIsRefused) {
    testTempDir dir;
    const std::string path = dir.write("m.ply", std::string(100000, 'x'));
    fileContents file;
    loadReport report;
    ASSERT_TRUE(file.open(path, &report));
    EXPECT_EQ(file.head(10), "xxxxxxxxxx");
    ASSERT_EQ(truncate(path.c_str(), 1000), 0);
    EXPECT_FALSE(file.readAll());
    EXPECT_EQ(report.formatError, "changed while it was read");
    EXPECT_TRUE(file.bytes().empty());
}

TEST(FileContents, AFileThatGrewOrWasRewrittenWhileReadIsRefused) {
    testTempDir dir;
    const std::string path = dir.write("m.off", std::string(5000, 'x'));
    fileContents file;
    loadReport report;
    ASSERT_TRUE(file.open(path, &report));
    std::ofstream(path, std::ios::app) << "more";
    EXPECT_FALSE(file.readAll());
    EXPECT_EQ(report.formatError, "changed while it was read");
}

std::string offText(const generatedMesh& mesh) {
    std::string text = "OFF\n" + std::to_string(mesh.positions.size()) + " " +
                       std::to_string(mesh.faceCount()) + " 0\n";
    char line[96];
    for (const auto& p : mesh.positions) {
        std::snprintf(line, sizeof line, "%.9g %.9g %.9g\n", p[0], p[1], p[2]);
        text += line;
    }
    mesh.forEachFace([&](const std::uint32_t* corners, std::size_t n) {
        text += std::to_string(n);
        for (std::size_t k = 0; k < n; ++k)
            text += " " + std::to_string(corners[k]);
        text += "\n";
    });
    return text;
}

std::string binaryStlOf(const generatedMesh& mesh) {
    std::string bytes(80, ' ');
    const auto put = [&](const auto value) {
        bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
    };
    put(static_cast<std::uint32_t>(mesh.faceCount()));
    mesh.forEachFace([&](const std::uint32_t* corners, std::size_t) {
        for (int k = 0; k < 3; ++k)
            put(0.0f);
        for (int c = 0; c < 3; ++c)
            for (int k = 0; k < 3; ++k)
                put(static_cast<float>(mesh.positions[corners[c]][static_cast<std::size_t>(k)]));
        put(std::uint16_t{0});
    });
    return bytes;
}

// Each format read by a whole-buffer reader, shortened to 1000 bytes by another thread at
// several moments of the load: before it opens the file, while its bytes are read and while
// they are parsed. Every load must end in the whole model, the file as it was left, or the
// error, with the process alive.
TEST(FileContents, AFileTruncatedByAnotherThreadWhileLoadedNeverCrashes) {
    const generatedMesh mesh = makeIcosphere(5);
    testTempDir dir;
    const std::string ply = dir.file("t.ply");
    const std::string source = dir.file("source.ply");
    ASSERT_EQ(writeBinaryPly(mesh, source, "truncate"), "");
    std::string plyBytes;
    {
        std::ifstream in(source, std::ios::binary);
        plyBytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    const struct {
        const char* name;
        std::string bytes;
    } files[] = {{"t.ply", plyBytes}, {"t.stl", binaryStlOf(mesh)}, {"t.off", offText(mesh)}};
    for (const auto& f : files) {
        SCOPED_TRACE(f.name);
        for (const int delayUs : {0, 500, 2000, 10000, 40000}) {
            SCOPED_TRACE(delayUs);
            const std::string path = dir.write(f.name, f.bytes);
            std::thread cutter([&] {
                std::this_thread::sleep_for(std::chrono::microseconds(delayUs));
                ASSERT_EQ(truncate(path.c_str(), 1000), 0);
            });
            loadReport report;
            const std::unique_ptr<meshModel> model = loadModel(path, &report);
            cutter.join();
            ASSERT_NE(model, nullptr);
            std::size_t faces = 0;
            for (const auto& m : model->meshObjects) {
                EXPECT_EQ(m->validate(), "");
                faces += m->faces.size();
            }
            if (report.formatError == "changed while it was read") {
                EXPECT_TRUE(model->meshObjects.empty());
            } else if (faces != mesh.faceCount()) {
                EXPECT_TRUE(!report.formatError.empty() || report.skippedLines() > 0)
                    << faces << " faces without a reason";
            }
        }
    }
}

}  // namespace

}  // namespace velmora
