// Shared body of the reader harnesses: the input becomes a file with the given extension,
// which goes through loadModel, the curvature pass and a flip, as the viewer would use it.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "io/model_loader.h"
#include "mesh/curvature.h"
#include "mesh/model_geometry.h"

namespace velmora {

class fuzzInputFile {
public:
    explicit fuzzInputFile(const std::string& extension) {
        const char* base = getenv("TMPDIR");
        path_ = std::string(base && *base ? base : "/tmp") + "/velmora-fuzz-XXXXXX." + extension;
        fd_ = mkstemps(path_.data(), static_cast<int>(extension.size() + 1));
        if (fd_ < 0)
            abort();
    }
    ~fuzzInputFile() {
        close(fd_);
        unlink(path_.c_str());
    }

    const std::string& write(const std::uint8_t* data, std::size_t size) {
        if (ftruncate(fd_, 0) != 0)
            abort();
        std::size_t done = 0;
        while (done < size) {
            const ssize_t n = pwrite(fd_, data + done, size - done, static_cast<off_t>(done));
            if (n <= 0)
                abort();
            done += static_cast<std::size_t>(n);
        }
        return path_;
    }

private:
    std::string path_;
    int fd_ = -1;
};

inline void fuzzLoad(fuzzInputFile& file, const std::uint8_t* data, std::size_t size) {
    loadReport report;
    const std::unique_ptr<meshModel> model = loadModel(file.write(data, size), &report);
    if (!model)
        abort();  // the extension is always known
    computeModelCurvatures(*model);
    flipModel(*model);
    computeModelCurvatures(*model);
}

}  // namespace velmora
