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

TEST(LoadProgress, AWatchedLoadEndsPreparedAndBuildsTheSameModel) {
    testTempDir dir;
    const generatedMesh torus = makeTorus(5, false);
    const std::string obj = dir.file("m.obj");
    const std::string ply = dir.file("m.ply");
    ASSERT_EQ(writeObj(torus, obj, "progress"), "");
    ASSERT_EQ(writeBinaryPly(torus, ply, "progress"), "");
    for (const std::string& path : {obj, ply}) {
        SCOPED_TRACE(path);
        workProgress progress;
        std::unique_ptr<meshModel> watched;
        {
            workProgressScope scope(&progress);
            watched = loadModel(path);
        }
        // Reading (and for PLY building) come first; the last step prepares every record.
        EXPECT_EQ(std::string(progress.step()), "preparing the mesh");
        EXPECT_DOUBLE_EQ(progress.fraction(), 1.0);
        const std::unique_ptr<meshModel> plain = loadModel(path);
        ASSERT_EQ(watched->meshObjects.size(), 1u);
        const meshObject& a = *watched->meshObjects[0];
        const meshObject& b = *plain->meshObjects[0];
        ASSERT_EQ(a.vertices.size(), b.vertices.size());
        EXPECT_EQ(a.faces.size(), b.faces.size());
        for (const auto& [id, vertex] : a.vertices)
            EXPECT_EQ(vertex->position, b.vertices.find(id)->second->position);
    }
}

}  // namespace

}  // namespace velmora
