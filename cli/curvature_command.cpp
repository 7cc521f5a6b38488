#include "cli/curvature_command.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>

#include "cli/model_opening.h"
#include "cli/number_format.h"
#include "mesh/curvature.h"
#include "mesh/model_geometry.h"

namespace {

void appendReal(std::string& line, double value) {
    line += formatReal(value);
    line += ',';
}

void appendVector(std::string& line, const base_math::basevector<double, 3>& v) {
    for (std::size_t k = 1; k <= 3; ++k)
        appendReal(line, v[k]);
}

struct statistic {
    double min = std::numeric_limits<double>::infinity();
    double max = -std::numeric_limits<double>::infinity();
    double sum = 0.0;
    std::size_t finite = 0;
    std::size_t notFinite = 0;

    void add(double value) {
        if (!std::isfinite(value)) {
            ++notFinite;
            return;
        }
        min = std::min(min, value);
        max = std::max(max, value);
        sum += value;
        ++finite;
    }
};

std::string column(const std::string& text, std::size_t width) {
    return text.size() >= width ? text + " " : text + std::string(width - text.size(), ' ');
}

}  // namespace

void writeCurvatureCsv(const meshModel& model, std::ostream& out) {
    out << "mesh,id,x,y,z,nx,ny,nz,K,H,k1,k2,gauss_sign,d1x,d1y,d1z,d2x,d2y,d2z,angle_sum,"
           "mixed_area,boundary\n";
    std::string line;
    for (std::size_t m = 0; m < model.meshObjects.size(); ++m) {
        for (const auto& [id, vertex] : model.meshObjects[m]->vertices) {
            const meshVertex& v = *vertex;
            line.clear();
            line += std::to_string(m);
            line += ',';
            line += std::to_string(id);
            line += ',';
            appendVector(line, v.position);
            appendVector(line, v.normal);
            appendReal(line, v.gaussCurvature);
            appendReal(line, v.meanCurvature);
            appendReal(line, v.k1);
            appendReal(line, v.k2);
            line += std::to_string(v.gaussSign);
            line += ',';
            appendVector(line, v.principalDir1);
            appendVector(line, v.principalDir2);
            appendReal(line, v.angleSum);
            appendReal(line, v.mixedArea);
            line += v.boundary ? "1\n" : "0\n";
            out << line;
        }
    }
}

void writeCurvatureSummary(const meshModel& model, std::ostream& out) {
    out << "file: " << model.sourcePath << "\n";
    for (std::size_t m = 0; m < model.meshObjects.size(); ++m) {
        const meshObject& mesh = *model.meshObjects[m];
        statistic stats[4];
        for (const auto& [id, v] : mesh.vertices) {
            stats[0].add(v->gaussCurvature);
            stats[1].add(v->meanCurvature);
            stats[2].add(v->k1);
            stats[3].add(v->k2);
        }
        out << "mesh " << m << ": " << mesh.vertices.size() << " vertices, " << mesh.faces.size()
            << " faces\n";
        out << "  " << column("", 4) << column("min", 16) << column("max", 16) << column("mean", 16)
            << "not finite\n";
        const char* names[4] = {"K", "H", "k1", "k2"};
        for (int q = 0; q < 4; ++q) {
            const statistic& s = stats[q];
            const bool any = s.finite > 0;
            out << "  " << column(names[q], 4) << column(any ? formatReal(s.min, 6) : "-", 16)
                << column(any ? formatReal(s.max, 6) : "-", 16)
                << column(any ? formatReal(s.sum / static_cast<double>(s.finite), 6) : "-", 16)
                << s.notFinite << "\n";
        }
    }
}

int runCurvature(const curvatureOptions& options, std::ostream& out, std::ostream& err) {
    const openedModel opened = openModel(options.path);
    if (!opened.error.empty()) {
        err << "velmora-cli: " << opened.error << "\n";
        return 1;
    }
    meshModel& model = *opened.model;
    if (options.flip) {
        for (const auto& mesh : model.meshObjects)
            flipFaces(*mesh);
        model.curvaturesComputed = false;
    }
    computeModelCurvatures(model);

    if (options.csv.empty()) {
        writeCurvatureSummary(model, out);
        out.flush();
        return out ? 0 : 1;
    }
    if (options.csv == "-") {
        writeCurvatureCsv(model, out);
        out.flush();
        if (!out) {
            err << "velmora-cli: standard output: write failed\n";
            return 1;
        }
        return 0;
    }
    errno = 0;
    std::ofstream file(options.csv, std::ios::out | std::ios::binary | std::ios::trunc);
    if (!file) {
        err << "velmora-cli: " << options.csv
            << ": cannot write: " << (errno ? std::strerror(errno) : "cannot be opened") << "\n";
        return 1;
    }
    writeCurvatureCsv(model, file);
    file.flush();
    const int writeErrno = errno;
    file.close();
    if (!file) {
        err << "velmora-cli: " << options.csv
            << ": cannot write: " << (writeErrno ? std::strerror(writeErrno) : "write failed")
            << "\n";
        return 1;
    }
    return 0;
}
