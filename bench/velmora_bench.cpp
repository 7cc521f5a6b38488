// The inner phases of loading and computing, timed one by one with Google Benchmark.
//
// The mesh is named by --mesh NAME (also --mesh=NAME) or by VELMORA_BENCH_MESH, the option
// winning: "icosphere:L" or "torus:L" (generated, 20·4^L triangles) or the path of an OBJ
// file. Default icosphere:4 (5,120 faces). Every other argument goes to Google Benchmark
// (--benchmark_filter, --benchmark_min_time, ...). A generated mesh is written once to a temporary
// OBJ file, which every benchmark that reads reads.
//
// Phases: parse (readObjFile, which also builds the half-edge mesh and centres it; for a
// generated mesh also readPlyFile on the same mesh written as binary PLY), build
// (addVertex/addFace from memory), centre (centerModel on a freshly built model: face
// geometry, vertex preparation, bounding box, split, translation), face geometry, vertex
// preparation, one-rings, quad splitting (a quad torus of the same face count; generated
// meshes only), curvature (computeModelCurvatures) and, when the renderer is built, the CPU
// side of the shaded primitives (face geometry and fillPrimData; the upload needs GL).
#include <benchmark/benchmark.h>
#include <CLI/CLI.hpp>

#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "bench/bench_model.h"
#include "io/obj_reader.h"
#include "io/ply_reader.h"
#include "mesh/curvature.h"
#include "mesh/face_geometry.h"
#include "mesh/model_geometry.h"
#include "mesh/vertex_geometry.h"
#include "shapes/generated_mesh.h"
#ifdef VELMORA_BENCH_RENDER
#include "render/fill_prim_data.h"
#include "render/gl_prim_data.h"
#endif

using namespace velmora;

namespace {

struct benchInput {
    std::string meshName;
    std::string objPath;
    // The generated mesh as binary little-endian PLY; empty for a mesh read from a file.
    std::string plyPath;
    bool generated = false;
    int level = 0;
    // The mesh as index arrays, for the build and centre phases.
    generatedMesh source;
    // The model as readObjFile leaves it: read, built, centred.
    std::unique_ptr<meshModel> loaded;
    std::filesystem::path scratch;
};

benchInput& input() {
    static benchInput data;
    return data;
}

// The loaded model's triangles as index arrays (vertex ids in map order).
generatedMesh arraysOf(const meshModel& model) {
    generatedMesh mesh;
    for (const auto& object : model.meshObjects) {
        std::unordered_map<const meshVertex*, std::uint32_t> index;
        for (const auto& [id, vertex] : object->vertices) {
            index.emplace(vertex.get(), static_cast<std::uint32_t>(mesh.positions.size()));
            const auto& p = vertex->position;
            mesh.positions.push_back({p[1], p[2], p[3]});
        }
        for (const auto& [id, face] : object->faces) {
            if (face->vertices.size() != 3)
                continue;
            for (const meshVertex* corner : face->vertices)
                mesh.corners.push_back(index.at(corner));
        }
    }
    return mesh;
}

std::size_t faceCount(const meshModel& model) {
    std::size_t faces = 0;
    for (const auto& mesh : model.meshObjects)
        faces += mesh->faces.size();
    return faces;
}

void countFaces(benchmark::State& state, std::size_t faces) {
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * faces));
    state.counters["faces"] = static_cast<double>(faces);
}

// Destroying a large model costs about as much as some phases: keep it out of the timing.
void dropUntimed(benchmark::State& state, std::unique_ptr<meshModel>& model) {
    state.PauseTiming();
    model.reset();
    state.ResumeTiming();
}

void parse(benchmark::State& state) {
    std::size_t faces = 0;
    for (auto _ : state) {
        auto model = std::make_unique<meshModel>();
        if (!readObjFile(input().objPath, *model)) {
            state.SkipWithError("the OBJ file cannot be opened");
            return;
        }
        faces = faceCount(*model);
        dropUntimed(state, model);
    }
    countFaces(state, faces);
}

void parsePly(benchmark::State& state) {
    std::size_t faces = 0;
    for (auto _ : state) {
        auto model = std::make_unique<meshModel>();
        if (!velmora::readPlyFile(input().plyPath, *model, nullptr)) {
            state.SkipWithError("the PLY file cannot be opened");
            return;
        }
        faces = faceCount(*model);
        dropUntimed(state, model);
    }
    countFaces(state, faces);
}

void build(benchmark::State& state) {
    const generatedMesh& source = input().source;
    for (auto _ : state) {
        auto model = buildModel(source);
        benchmark::DoNotOptimize(model.get());
        dropUntimed(state, model);
    }
    countFaces(state, source.faceCount());
}

void centre(benchmark::State& state) {
    const generatedMesh& source = input().source;
    for (auto _ : state) {
        state.PauseTiming();
        auto model = buildModel(source);
        state.ResumeTiming();
        centerModel(*model);
        dropUntimed(state, model);
    }
    countFaces(state, source.faceCount());
}

void faceGeometry(benchmark::State& state) {
    meshModel& model = *input().loaded;
    for (auto _ : state)
        for (auto& mesh : model.meshObjects)
            benchmark::DoNotOptimize(computeFaceGeometry(*mesh));
    countFaces(state, faceCount(model));
}

void vertexPreparation(benchmark::State& state) {
    meshModel& model = *input().loaded;
    for (auto _ : state)
        for (auto& mesh : model.meshObjects)
            prepareVertices(*mesh);
    countFaces(state, faceCount(model));
}

void oneRings(benchmark::State& state) {
    meshModel& model = *input().loaded;
    for (auto _ : state)
        for (auto& mesh : model.meshObjects)
            for (auto& [id, vertex] : mesh->vertices)
                benchmark::DoNotOptimize(mesh->buildOneRing(vertex.get()).size());
    countFaces(state, faceCount(model));
}

void splitQuads(benchmark::State& state) {
    const generatedMesh quads = makeTorus(input().level, true);
    for (auto _ : state) {
        state.PauseTiming();
        auto model = buildModel(quads);
        state.ResumeTiming();
        model->meshObjects.front()->splitQuads();
        dropUntimed(state, model);
    }
    countFaces(state, 2 * quads.faceCount());
}

void curvature(benchmark::State& state) {
    meshModel& model = *input().loaded;
    for (auto _ : state)
        computeModelCurvatures(model);
    countFaces(state, faceCount(model));
}

#ifdef VELMORA_BENCH_RENDER
// What buildMeshPrimitives does before it uploads, with curvature colours present.
void primitives(benchmark::State& state) {
    meshModel& model = *input().loaded;
    if (!model.curvaturesComputed)
        computeModelCurvatures(model);
    for (auto _ : state) {
        for (auto& mesh : model.meshObjects) {
            computeFaceGeometry(*mesh);
            gl_prim_data data;
            fillPrimData(*mesh, data);
            benchmark::DoNotOptimize(data.positions.data());
        }
    }
    countFaces(state, faceCount(model));
}
#endif

// False (with a message) when the name is neither a generator nor a readable file.
bool prepareInput(const std::string& meshName) {
    benchInput& in = input();
    in.meshName = meshName;
    const auto colon = meshName.find(':');
    const std::string kind = colon == std::string::npos ? "" : meshName.substr(0, colon);
    if (kind == "icosphere" || kind == "torus") {
        char* end = nullptr;
        const long level = std::strtol(meshName.c_str() + colon + 1, &end, 10);
        in.source = makeMesh(kind, static_cast<int>(level));
        if (*end != '\0' || in.source.corners.empty()) {
            std::fprintf(stderr, "velmora_bench: no such mesh: %s\n", meshName.c_str());
            return false;
        }
        in.generated = true;
        in.level = static_cast<int>(level);
        in.scratch = std::filesystem::temp_directory_path() /
                     ("velmora-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(in.scratch);
        in.objPath = (in.scratch / (kind + std::to_string(level) + ".obj")).string();
        const std::string error = writeObj(in.source, in.objPath, meshName);
        if (!error.empty()) {
            std::fprintf(stderr, "velmora_bench: %s: %s\n", in.objPath.c_str(), error.c_str());
            return false;
        }
        in.plyPath = (in.scratch / (kind + std::to_string(level) + ".ply")).string();
        const std::string plyError = writeBinaryPly(in.source, in.plyPath, meshName);
        if (!plyError.empty()) {
            std::fprintf(stderr, "velmora_bench: %s: %s\n", in.plyPath.c_str(), plyError.c_str());
            return false;
        }
    } else {
        in.objPath = meshName;
    }
    in.loaded = std::make_unique<meshModel>();
    if (!readObjFile(in.objPath, *in.loaded)) {
        std::fprintf(stderr, "velmora_bench: cannot open %s\n", in.objPath.c_str());
        return false;
    }
    if (!in.generated)
        in.source = arraysOf(*in.loaded);
    std::printf("mesh %s: %zu faces\n", meshName.c_str(), faceCount(*in.loaded));
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::string meshName = "icosphere:4";
    if (const char* env = std::getenv("VELMORA_BENCH_MESH"); env != nullptr && *env != '\0')
        meshName = env;
    // Our own option is taken out before the library reads the rest.
    CLI::App app{"Times the inner phases of loading and computing", "velmora_bench"};
    app.add_option("--mesh", meshName, "icosphere:L, torus:L or an OBJ file");
    app.allow_extras();
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e) == 0 ? 0 : 2;
    }
    std::vector<std::string> extras = app.remaining();
    std::vector<char*> rest = {argv[0]};
    for (std::string& extra : extras)
        rest.push_back(extra.data());
    int restCount = static_cast<int>(rest.size());
    benchmark::Initialize(&restCount, rest.data());
    if (benchmark::ReportUnrecognizedArguments(restCount, rest.data()))
        return 2;
    if (!prepareInput(meshName))
        return 1;

    const auto ms = benchmark::kMillisecond;
    benchmark::RegisterBenchmark("parse/readObjFile", parse)->Unit(ms);
    if (!input().plyPath.empty())
        benchmark::RegisterBenchmark("parse/readPlyFile_binary", parsePly)->Unit(ms);
    benchmark::RegisterBenchmark("build/addVertex_addFace", build)->Unit(ms);
    benchmark::RegisterBenchmark("centre/centerModel", centre)->Unit(ms);
    benchmark::RegisterBenchmark("centre/computeFaceGeometry", faceGeometry)->Unit(ms);
    benchmark::RegisterBenchmark("centre/prepareVertices", vertexPreparation)->Unit(ms);
    benchmark::RegisterBenchmark("one-rings/buildOneRing", oneRings)->Unit(ms);
    if (input().generated && input().level >= 1)
        benchmark::RegisterBenchmark("split/splitQuads", splitQuads)->Unit(ms);
    benchmark::RegisterBenchmark("curvature/computeModelCurvatures", curvature)->Unit(ms);
#ifdef VELMORA_BENCH_RENDER
    benchmark::RegisterBenchmark("primitives/fillPrimData", primitives)->Unit(ms);
#endif
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    input().loaded.reset();
    if (!input().scratch.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(input().scratch, ignored);
    }
    return 0;
}
