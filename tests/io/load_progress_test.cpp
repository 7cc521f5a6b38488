// A watched load: it reports how far it got, stops when asked in every format, and gives the
// same model as an unwatched load when nobody asks it to stop.
#include <gtest/gtest.h>

#include "io/model_loader.h"
#include "mesh/work_progress.h"
#include "shapes/generated_mesh.h"
#include "tests/support/test_temp_dir.h"

namespace velmora {

namespace {

TEST(LoadProgress, ACancelledLoadLeavesNothingInEveryFormat) {
    testTempDir dir;
    const generatedMesh mesh = makeTorus(6, false);  // big enough to pass every check point
    const std::string obj = dir.file("m.obj");
    const std::string ply = dir.file("m.ply");
    ASSERT_EQ(writeObj(mesh, obj, "cancel"), "");
    ASSERT_EQ(writeBinaryPly(mesh, ply, "cancel"), "");
    for (const std::string& path : {obj, ply}) {
        SCOPED_TRACE(path);
        workProgress progress;
        progress.requestCancel();
        workProgressScope scope(&progress);
        loadReport report;
        const std::unique_ptr<meshModel> model = loadModel(path, &report);
        ASSERT_NE(model, nullptr);
        EXPECT_TRUE(report.cancelled);
        EXPECT_TRUE(model->meshObjects.empty());
        EXPECT_TRUE(model->sourcePath.empty());
    }
}

TEST(LoadProgress, AWatchedLoadReportsBytesAndBuildsTheSameModel) {
    testTempDir dir;
    const std::string obj = dir.file("m.obj");
    ASSERT_EQ(writeObj(makeTorus(5, false), obj, "progress"), "");
    workProgress progress;
    std::unique_ptr<meshModel> watched;
    {
        workProgressScope scope(&progress);
        watched = loadModel(obj);
    }
    EXPECT_EQ(std::string(progress.step()), "reading");
    EXPECT_DOUBLE_EQ(progress.fraction(), 1.0);
    const std::unique_ptr<meshModel> plain = loadModel(obj);
    ASSERT_EQ(watched->meshObjects.size(), 1u);
    const meshObject& a = *watched->meshObjects[0];
    const meshObject& b = *plain->meshObjects[0];
    ASSERT_EQ(a.vertices.size(), b.vertices.size());
    EXPECT_EQ(a.faces.size(), b.faces.size());
    for (const auto& [id, vertex] : a.vertices)
        EXPECT_EQ(vertex->position, b.vertices.find(id)->second->position);
}

}  // namespace

}  // namespace velmora
