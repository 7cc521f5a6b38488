#include "io/model_file.h"

#include <cerrno>
#include <cstring>

namespace velmora {

bool openModelFile(const std::string& path, std::ifstream& in, loadReport* report) {
    errno = 0;
    in.open(path, std::ios::in | std::ios::binary);
    if (in)
        in.peek();
    if (!in && !in.eof()) {
        if (report) {
            report->opened = false;
            report->openError = errno ? std::strerror(errno) : "cannot be opened";
        }
        return false;
    }
    if (report)
        report->opened = true;
    return true;
}

bool readModelLine(std::istream& in, std::string& line) {
    if (!std::getline(in, line))
        return false;
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return true;
}

}  // namespace velmora
