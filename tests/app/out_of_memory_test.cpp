// Memory running out while the viewer builds its picture after a load that worked: the command
// that ran out drops what it was building, the notice says "out of memory", and the viewer
// goes on with what it had. Large requests are refused by the test's operator new
// (failing_allocator.h), on the GUI thread and the workers alike.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/resource_ids.h"
#include "failing_allocator.h"
#include "io/model_loader.h"
#include "scripted_viewer.h"
#include "shapes/generated_mesh.h"
#include "tests/support/test_temp_dir.h"

namespace velmora {

namespace {

// The icosphere below needs several of these in one piece for its primitives, overlays, maps
// and curvatures; the reader's, the GUI's and the window layer's own requests are smaller.
constexpr std::size_t kLargeRequest = 256 * 1024;

// Refuses large requests for its lifetime, whatever the test does meanwhile.
struct outOfMemory {
    outOfMemory() { failAllocationsFrom(kLargeRequest); }
    ~outOfMemory() { stopFailingAllocations(); }
    outOfMemory(const outOfMemory&) = delete;
    outOfMemory& operator=(const outOfMemory&) = delete;
};

TEST(OutOfMemory, ACommandDropsWhatItWasBuildingAndTheSameCommandWorksLater) {
    testTempDir dir;
    const std::string sphere = dir.write("sphere.obj", objText(makeIcosphere(6)));
    struct row {
        const char* name;
        bool curvaturesFirst;
        int command;
        std::function<bool(const meshViewWindow&)> shown;
    };
    const row rows[] = {
        {"Face Normals", false, IDM_FACE_NORMALS, [](auto& v) { return v.showFaceNormals; }},
        {"Vertex Normals", false, IDM_VERTEX_NORMALS, [](auto& v) { return v.showVertexNormals; }},
        {"Mesh Curvatures", false, IDM_MESH_CURVATURES,
         [](auto& v) { return v.model->curvaturesComputed; }},
        {"Principal Curvatures", true, IDM_PRINCIPAL_CURVATURES,
         [](auto& v) { return v.showPrincipalDirections; }},
        {"Gauss Curvature", true, IDM_GAUSS_CURVATURE, [](auto& v) { return v.showGaussMap(); }},
        {"the continuous map", true, IDM_SCALAR_H, [](auto& v) { return v.showScalarMap(); }},
    };
    RUN_VIEWER([&](scriptedViewer& app) {
        meshViewWindow& v = *app.view();
        for (const row& r : rows) {
            SCOPED_TRACE(r.name);
            app.loadModelFile(sphere);
            ASSERT_NE(v.model, nullptr);
            if (r.curvaturesFirst)
                app.command(IDM_MESH_CURVATURES);
            const std::vector<std::uint8_t> picture = v.readFramePixels();
            {
                const outOfMemory noMemory;
                app.command(r.command);
            }
            EXPECT_GT(refusedAllocations(), 0U);
            EXPECT_EQ(v.overlay.notice, std::string("out of memory in ") + r.name +
                                            ": what it was building was dropped");
            ASSERT_EQ(v.model, app.model.get());
            ASSERT_NE(v.model, nullptr);
            EXPECT_FALSE(r.shown(v));
            // What was there before is drawn as before.
            EXPECT_EQ(v.readFramePixels(), picture);
            app.command(r.command);
            EXPECT_TRUE(r.shown(v));
            EXPECT_TRUE(v.overlay.notice.empty()) << v.overlay.notice;
        }
    });
}

// A model whose primitives cannot be built is not kept (it could not be drawn), and so is one
// whose primitives a Flip Mesh cannot rebuild; a pick without its index is no pick. The next
// load works.
TEST(OutOfMemory, AModelThatCannotBeDrawnIsUnloadedAndAPickIsDropped) {
    testTempDir dir;
    const std::string sphere = dir.write("sphere.obj", objText(makeIcosphere(6)));
    // A line the reader skips: its report would be behind Details, but the model is gone.
    const std::string skipping = dir.write("skipping.obj", objText(makeIcosphere(6)) + "f 1 1 2\n");
    RUN_VIEWER([&](scriptedViewer& app) {
        meshViewWindow& v = *app.view();
        // The file is read; memory runs out right after, as the view is built.
        app.reader = [](const std::string& path, velmora::loadReport* report,
                        const velmora::loadOptions& options) {
            auto model = velmora::loadModel(path, report, options);
            failAllocationsFrom(kLargeRequest);
            return model;
        };
        app.loadModelFile(skipping);
        stopFailingAllocations();
        app.reader = nullptr;
        EXPECT_GT(refusedAllocations(), 0U);
        EXPECT_EQ(app.model, nullptr);
        EXPECT_EQ(v.model, nullptr);
        EXPECT_TRUE(v.scene->meshes.empty());
        EXPECT_EQ(v.overlay.notice,
                  "out of memory building the view of " + skipping + ": no model loaded");
        EXPECT_EQ(v.overlay.report, "");
        v.renderFrame();

        app.loadModelFile(sphere);
        ASSERT_NE(v.model, nullptr);
        {
            const outOfMemory noMemory;
            v.onLButtonDown(v.viewWidth / 2, v.viewHeight / 2, platform::MK_CONTROL);
        }
        EXPECT_EQ(v.overlay.notice, "out of memory making the index for picking");
        EXPECT_FALSE(v.picked.valid);
        v.onLButtonDown(v.viewWidth / 2, v.viewHeight / 2, platform::MK_CONTROL);
        EXPECT_TRUE(v.picked.valid);

        {
            const outOfMemory noMemory;
            app.command(IDM_FLIP_MESH);
        }
        EXPECT_EQ(v.overlay.notice,
                  "out of memory in Flip Mesh: the model could not be drawn and was unloaded");
        EXPECT_EQ(app.model, nullptr);
        EXPECT_EQ(v.model, nullptr);
        EXPECT_TRUE(v.scene->meshes.empty());
        v.renderFrame();

        app.loadModelFile(sphere);
        ASSERT_NE(v.model, nullptr);
        EXPECT_EQ(v.scene->meshes.size(), 1U);
    });
}

}  // namespace

}  // namespace velmora
