/*
 * Runs loadModel on small files written into a temporary directory and on real meshes from the
 * test data, and checks which reader the name selects, what the model and the loadReport hold
 * afterwards, and that the finished model is centred on the origin. A null result means that the
 * name selects no reader; a file that cannot be opened gives an empty model instead. Two helpers
 * serve several tests: modelBox joins the boxes of all meshes, and expectFacesUseOwnVertices
 * checks that face pointers lead to vertices of the same mesh. The last test compares a full load
 * with one made inside a countsOnlyScope.
 */
#include "io/model_loader.h"

#include <gtest/gtest.h>

#include <limits>

#include "mesh/model_geometry.h"
#include "tests/support/test_temp_dir.h"

namespace velmora {

namespace {

// The smallest OBJ text that gives one mesh with one face. The extension test also writes it under
// names that must be refused, which shows that the name decides and not the content.
const char* const triangleObj = "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n";

// An order-2 surface over the unit square in (x, y), shifted by `location`.
std::string patch(const std::string& location) {
    // Each point line holds two grid indices, then x, y, z and the weight, so "point 1 0 1 0 0 1"
    // puts control point (1, 0) at (1, 0, 0) with weight 1. The text ends in a newline, so several
    // patches can be joined into one file.
    return "START_OBJECT patch\n"
           "location " +
           location +
           "\n"
           "degree 2 2\nnum_ctrl_pts 2 2\nknots u 0 0 1 1 1\nknots v 0 0 1 1 1\n"
           "point 0 0 0 0 0 1\npoint 0 1 0 1 0 1\npoint 1 0 1 0 0 1\npoint 1 1 1 1 0 1\n"
           "END_OBJECT\n";
}

// Row 0 minimum, row 1 maximum over every mesh of the model.
std::array<std::array<double, 3>, 2> modelBox(const meshModel& model) {
    // The box starts inside out, so the first real corner replaces both rows. A model without
    // meshes returns it in that state, which is why callers must not measure an empty model.
    const double big = std::numeric_limits<double>::max();
    std::array<std::array<double, 3>, 2> box{{{big, big, big}, {-big, -big, -big}}};
    for (const auto& mesh : model.meshObjects) {
        const auto b = boundingBox(*mesh);
        for (std::size_t a = 0; a < 3; ++a) {
            box[0][a] = std::min(box[0][a], b(0, a));
            box[1][a] = std::max(box[1][a], b(1, a));
        }
    }
    return box;
}

// Every face refers to vertices stored in its own mesh under their ids.
void expectFacesUseOwnVertices(const meshModel& model) {
    for (const auto& mesh : model.meshObjects)
        for (const auto& [id, face] : mesh->faces) {
            // A failed ASSERT leaves only this helper, not the test that called it.
            ASSERT_GE(face->vertices.size(), 3u);
            for (const meshVertex* v : face->vertices) {
                auto found = mesh->vertices.find(v->id);
                ASSERT_TRUE(found != mesh->vertices.end()) << "face " << id << " vertex " << v->id;
                // Finding the id is not enough: the stored vertex must be the very object the face
                // points to. A face pointing at a copy, or at another mesh's vertex with the same
                // id, fails here.
                EXPECT_EQ(found->second.get(), v);
            }
        }
}

}  // namespace

TEST(ModelLoader, ExtensionChoosesTheReader) {
    testTempDir dir;
    const std::string nurbs = patch("0 0 0");
    struct row {
        const char* name;
        std::string text;
        bool loaded;
    };
    // Only the part after the last dot counts, so part.final.obj loads. The .obj and .nurbs
    // endings must be lower case; an unknown, empty or absent extension gives null.
    const row rows[] = {
        {"model.obj", triangleObj, true}, {"part.final.obj", triangleObj, true},
        {"surface.nurbs", nurbs, true},   {"model.OBJ", triangleObj, false},
        {"surface.Nurbs", nurbs, false},  {"model.txt", triangleObj, false},
        {"model", triangleObj, false},    {"model.", triangleObj, false},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        const std::string path = dir.write(r.name, r.text);
        const std::unique_ptr<meshModel> model = loadModel(path);
        // Compares null with the expectation first, so that a refused name can skip the checks
        // below, which dereference the model.
        ASSERT_EQ(model != nullptr, r.loaded);
        if (!model)
            continue;
        EXPECT_EQ(model->sourcePath, path);
        EXPECT_EQ(model->meshObjects.size(), 1u);
    }
    // PLY, STL and OFF in any letter case.
    const row others[] = {
        {"m.ply",
         "ply\nformat ascii 1.0\nelement vertex 3\nproperty float x\nproperty float y\n"
         "property float z\nelement face 1\nproperty list uchar int vertex_indices\n"
         "end_header\n0 0 0\n1 0 0\n0 1 0\n3 0 1 2\n",
         true},
        {"m.Stl",
         "solid t\nfacet normal 0 0 1\nouter loop\nvertex 0 0 0\nvertex 1 0 0\n"
         "vertex 0 1 0\nendloop\nendfacet\nendsolid t\n",
         true},
        {"m.OFF", "OFF\n3 1 0\n0 0 0\n1 0 0\n0 1 0\n3 0 1 2\n", true},
    };
    for (const row& r : others) {
        SCOPED_TRACE(r.name);
        const std::string path = dir.write(r.name, r.text);
        const std::unique_ptr<meshModel> model = loadModel(path);
        ASSERT_TRUE(model);
        EXPECT_EQ(model->sourcePath, path);
        ASSERT_EQ(model->meshObjects.size(), 1u);
        EXPECT_EQ(model->meshObjects[0]->faces.size(), 1u);
    }
    // A "." in a directory name does not make a file name without one an OBJ file.
    std::filesystem::create_directory(dir.file("dir.obj"));
    EXPECT_EQ(loadModel(dir.write("dir.obj/model", triangleObj)), nullptr);
}

TEST(ModelLoader, FilesThatCannotBeReadGiveAnEmptyModel) {
    testTempDir dir;
    for (const char* name :
         {"missing.obj", "missing.nurbs", "missing.ply", "missing.stl", "missing.off"}) {
        SCOPED_TRACE(name);
        loadReport report;
        const auto model = loadModel(dir.file(name), &report);
        ASSERT_TRUE(model);
        EXPECT_TRUE(model->meshObjects.empty());
        // The empty sourcePath and report.opened tell this result apart from a file that was read
        // but held nothing, as all of them have an empty mesh list.
        EXPECT_TRUE(model->sourcePath.empty());
        EXPECT_FALSE(report.opened);
    }
    // A directory with a model's name cannot be read as a file either.
    for (const char* name :
         {"folder.obj", "folder.nurbs", "folder.ply", "folder.stl", "folder.off"}) {
        SCOPED_TRACE(name);
        // On Linux a directory can be opened read-only and fails only at the first read, so a
        // successful open alone would not prove that there is a file to load.
        std::filesystem::create_directory(dir.file(name));
        loadReport report;
        const auto model = loadModel(dir.file(name), &report);
        ASSERT_TRUE(model);
        EXPECT_TRUE(model->sourcePath.empty());
        EXPECT_FALSE(report.opened);
    }
    // An empty file is read (and yields nothing).
    const auto empty = loadModel(dir.write("empty.obj", ""));
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->sourcePath, dir.file("empty.obj"));
    // The degree line stands outside any START_OBJECT block, so no surface results. Unlike the
    // empty OBJ file above, which keeps its path, a .nurbs file without a mesh leaves sourcePath
    // empty.
    const auto noBlock = loadModel(dir.write("none.nurbs", "degree 2 2\n"));
    ASSERT_TRUE(noBlock);
    EXPECT_TRUE(noBlock->meshObjects.empty());
    EXPECT_TRUE(noBlock->sourcePath.empty());
}

TEST(ModelLoader, NurbsSurfacesBecomeShiftedMeshesInFileOrder) {
    testTempDir dir;
    const std::string path =
        dir.write("two.nurbs", patch("0 0 0") + patch("1 0.5 0") + "START_OBJECT broken\n");
    // The third block has a name but no degree line. It is counted as read, but not as meshed, and
    // must not disturb the two good surfaces before it.
    loadReport report;
    const auto model = loadModel(path, &report);
    ASSERT_TRUE(model);
    ASSERT_EQ(model->meshObjects.size(), 2u);
    EXPECT_EQ(model->sourcePath, path);
    EXPECT_EQ(report.surfacesRead, 3u);
    EXPECT_EQ(report.surfacesMeshed, 2u);
    EXPECT_EQ(report.count(skipReason::surfaceDegreeBelowOne), 1u);
    ASSERT_EQ(report.notes.size(), 1u);
    EXPECT_EQ(report.notes[0].where, 3u);
    for (const auto& mesh : model->meshObjects) {
        // The numbers fit a grid of 16 by 16 vertices: 15 by 15 cells with two triangles each make
        // 450 faces. Ids run from 0 here, while vertices of an OBJ file are numbered from 1.
        EXPECT_EQ(mesh->vertices.size(), 256u);
        EXPECT_EQ(mesh->faces.size(), 450u);
        EXPECT_EQ(mesh->vertices.begin()->first, 0u);
        EXPECT_EQ(mesh->vertices.rbegin()->first, 255u);
    }
    // Each surface spans [0, 0.999999]^2 shifted by four times its location; then the
    // model is centred: x from 0 to 4.999999, y from 0 to 2.999999.
    const auto first = boundingBox(*model->meshObjects[0]);
    const auto second = boundingBox(*model->meshObjects[1]);
    // Centring moves both meshes by the same amount, so the difference of their minima is the
    // location shift alone: 4 * 1 in x and 4 * 0.5 in y.
    EXPECT_NEAR(second(0, 0) - first(0, 0), 4.0, 1e-12);
    EXPECT_NEAR(second(0, 1) - first(0, 1), 2.0, 1e-12);
    const auto box = modelBox(*model);
    // Equal distance from zero on both sides means that the whole model was centred in x, not each
    // mesh by itself.
    EXPECT_NEAR(box[0][0], -box[1][0], 1e-12);
    EXPECT_NEAR(box[1][0] - box[0][0], 4.999999, 1e-9);
    EXPECT_NEAR(box[1][1] - box[0][1], 2.999999, 1e-9);
    expectFacesUseOwnVertices(*model);
}

TEST(ModelLoader, RealMeshes) {
    struct row {
        const char* file;
        std::vector<std::size_t> vertices;  // per mesh
        std::vector<std::size_t> faces;     // triangles per mesh after loading
        std::array<double, 3> extent;       // model bounding box size
    };
    // Each list has one entry per mesh in model order, so comparing it also checks the number of
    // meshes and their order; empty lists expect a model without meshes. Face counts are taken
    // after splitting: the 66-corner polygon fans into 64 triangles, and leaving out the one
    // repeat gives 63.
    const row rows[] = {
        {"cgal_torus_quad.obj", {25}, {50}, {1.770667, 0.66279, 1.86179}},
        {"cgal_mpi.obj", {90}, {180}, {20.0621, 20.0803, 20.0803}},
        {"cgal_double-torus-example.obj", {231}, {466}, {9.26799, 7.85411, 4.83178}},
        {"mayavi_shuttle.obj", {310}, {616}, {14.693698, 9.3642, 5.508848}},
        {"qt3d_Qt_logo.obj", {1104, 24, 60}, {2208, 22, 58}, {3.194602, 4.195442, 1.303007}},
        {"assimp_cube_mtllib_after_g.obj", {8}, {12}, {1, 1, 1}},
        {"assimp_regr01.obj", {2108}, {2710}, {1636.28507996, 1172.12686157, 337.5090332}},
        {"assimp_multiple_spaces.obj", {4}, {1}, {2, 2, 2}},
        // Its 66-corner polygon passes the edge 31-32 twice, so its fan holds the triangle
        // (27, 31, 32) twice; the repeat is left out.
        {"assimp_concave_polygon.obj", {64}, {63}, {0, 1.485, 1.485}},
        {"minetest_torch_wall.obj", {24}, {20}, {0.707137, 0.930364, 1.069096}},
        {"assimp_box_UTF16BE.obj", {}, {}, {0, 0, 0}},
        {"assimp_box_without_lineending.obj", {8}, {12}, {1, 1, 1}},
        {"assimp_regr_3429812.obj", {4}, {4}, {0.0080211, 0.002921, 0.00414}},
        // Other formats: STL corners welded, OFF and PLY polygons split.
        {"pmp_icosahedron_ascii.stl", {12}, {20}, {1.701302, 1.701302, 1.701302}},
        {"pmp_icosahedron_binary.stl", {12}, {20}, {1.70130205, 1.70130205, 1.70130205}},
        {"assimp_3DSMaxExport.STL", {1042}, {2000}, {57.0345382, 48.3412612, 52.6439858}},
        {"pmp_chamfer-cube.off", {24}, {44}, {2, 2, 2}},
        {"assimp_cube_uv.ply", {24}, {12}, {2, 2.000001, 2}},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.file);
        const auto model = loadModel(std::string(VELMORA_TEST_DATA_DIR) + "/" + r.file);
        ASSERT_TRUE(model);
        std::vector<std::size_t> vertices, faces;
        for (const auto& mesh : model->meshObjects) {
            vertices.push_back(mesh->vertices.size());
            faces.push_back(mesh->faces.size());
            for (const auto& [id, face] : mesh->faces)
                EXPECT_EQ(face->vertices.size(), 3u);
        }
        EXPECT_EQ(vertices, r.vertices);
        EXPECT_EQ(faces, r.faces);
        expectFacesUseOwnVertices(*model);
        // Without a mesh, modelBox still holds its starting values, and the extent would overflow
        // to minus infinity.
        if (model->meshObjects.empty())
            continue;
        const auto box = modelBox(*model);
        for (std::size_t a = 0; a < 3; ++a) {
            // The tolerance grows with the model but never reaches zero. An extent of 0, as the
            // flat polygon has in x, still allows 1e-6, and one of 1636 allows about 0.0016.
            EXPECT_NEAR(box[1][a] - box[0][a], r.extent[a], 1e-6 * (1 + r.extent[a]))
                << "axis " << a;
            // Centred on the origin.
            EXPECT_NEAR(box[0][a] + box[1][a], 0.0, 1e-9 * (1 + r.extent[a])) << "axis " << a;
        }
    }
}

TEST(ModelLoader, NumberSpellingsOfARealFile) {
    const auto model = loadModel(std::string(VELMORA_TEST_DATA_DIR) + "/assimp_number_formats.obj");
    ASSERT_TRUE(model);
    ASSERT_EQ(model->meshObjects.size(), 1u);
    const meshObject& mesh = *model->meshObjects[0];
    // Fifteen vertices must be there before the lookups by id below, the highest of which is 15.
    ASSERT_EQ(mesh.vertices.size(), 15u);
    // Differences to vertex 1 (0, 0, 0) undo the centring.
    auto offset = [&](std::uint64_t id) {
        // Loading shifts every vertex by the same vector, so subtracting vertex 1 gives back the
        // coordinates as written in the file. Positions are indexed from 1 to 3, the returned
        // array from 0 to 2.
        const auto d = mesh.vertices.at(id)->position - mesh.vertices.at(1)->position;
        return std::array<double, 3>{d[1], d[2], d[3]};
    };
    struct row {
        std::uint64_t id;
        std::array<double, 3> value;
    };
    // Several ids share a value because the file spells the same number in different ways. Only
    // the vertices listed here are compared.
    const row rows[] = {{2, {1, 2, 3}},         {3, {1, 2, 3}},      {4, {-1, -2, -3}},
                        {5, {100, 20, 310}},    {8, {100, 20, 3.1}}, {9, {100, 20, 3.1}},
                        {11, {0.01, 0.2, 3.1}}, {15, {100, 20, 310}}};
    for (const row& r : rows) {
        SCOPED_TRACE(r.id);
        const auto d = offset(r.id);
        for (std::size_t a = 0; a < 3; ++a)
            EXPECT_NEAR(d[a], r.value[a], 1e-3);
    }
}

}  // namespace velmora

namespace velmora {

// velmora-cli info loads without the geometry it does not print; what it prints is the same.
TEST(ModelLoader, ACountsOnlyLoadBuildsNoGeometryAndCountsTheSame) {
    // The two files cover the OBJ and the PLY reader; both paths are relative to the source
    // directory.
    for (const char* file : {"samples/torus_quads.obj", "tests/data/assimp_cube_uv.ply"}) {
        SCOPED_TRACE(file);
        const std::string path = std::string(VELMORA_SOURCE_DIR) + "/" + file;
        const std::unique_ptr<meshModel> full = loadModel(path);
        // Declared outside the block so that the model outlives the scope object that was active
        // while it was loaded.
        std::unique_ptr<meshModel> counted;
        {
            // The scope works by its lifetime: loads made while it exists skip the geometry, with
            // no argument passed to loadModel.
            const countsOnlyScope countsOnly;
            counted = loadModel(path);
        }
        // The counts must agree before the loop uses one index for both models.
        ASSERT_EQ(counted->meshObjects.size(), full->meshObjects.size());
        for (std::size_t m = 0; m < full->meshObjects.size(); ++m) {
            const meshObject& a = *full->meshObjects[m];
            const meshObject& b = *counted->meshObjects[m];
            EXPECT_EQ(b.faces.size(), a.faces.size());
            EXPECT_EQ(b.halfEdges.size(), a.halfEdges.size());
            // Compared exactly, without a tolerance: the short load must give the very same value,
            // not a close one.
            EXPECT_EQ(b.meanEdgeLength, a.meanEdgeLength);
            for (const auto& [id, vertex] : a.vertices) {
                const meshVertex& other = *b.vertices.at(id);
                EXPECT_EQ(other.position, vertex->position);
                EXPECT_EQ(other.boundary, vertex->boundary);
                // The neighbour lists are what separates the two loads: filled at every vertex of
                // the full model and empty at every vertex of the other. Checking both sides
                // proves that the scope had an effect and that the equal values above do not come
                // from two full loads.
                EXPECT_FALSE(vertex->neighbours.empty());
                EXPECT_TRUE(other.neighbours.empty());
            }
        }
        // The scope ends with its block: the next load is whole again.
        const std::unique_ptr<meshModel> again = loadModel(path);
        // One vertex is enough here, since the loop above found neighbours at every vertex of a
        // full load of the same file.
        EXPECT_FALSE(again->meshObjects[0]->vertices.begin()->second->neighbours.empty());
    }
}

}  // namespace velmora
