/*
 * Writes the vertex curvatures as comma-separated text: a header, then one curvatureCsvRow per
 * vertex. The helpers append a comma after every real, so the row is built left to right and only
 * its last column goes without one. The order of the appends must match the names in
 * kCurvatureCsvHeader.
 */
#include "export/curvature_csv.h"

#include "export/number_format.h"

namespace velmora {

namespace {

void appendReal(std::string& line, double value) {
    line += formatReal(value);
    line += ',';
}

void appendVector(std::string& line, const base_math::basevector<double, 3>& v) {
    // Vector components are numbered from 1.
    for (std::size_t k = 1; k <= 3; ++k)
        appendReal(line, v[k]);
}

}  // namespace

const char* const kCurvatureCsvHeader =
    "mesh,id,x,y,z,nx,ny,nz,K,H,k1,k2,gauss_sign,d1x,d1y,d1z,d2x,d2y,d2z,angle_sum,"
    "mixed_area,boundary";

std::string curvatureCsvRow(std::size_t mesh, const meshVertex& v) {
    std::string line;
    line += std::to_string(mesh);
    line += ',';
    line += std::to_string(v.id);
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
    // The last column, so no comma follows; a new column after it needs one here.
    line += v.boundary ? "1" : "0";
    return line;
}

void writeCurvatureCsv(const meshModel& model, std::ostream& out) {
    out << kCurvatureCsvHeader << "\n";
    // The mesh column is the index in the model, counted from 0.
    for (std::size_t m = 0; m < model.meshObjects.size(); ++m)
        for (const auto& [id, vertex] : model.meshObjects[m]->vertices)
            out << curvatureCsvRow(m, *vertex) << "\n";
}

}  // namespace velmora
