#include "app/recent_files.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace {

bool storable(const std::string& path) {
    return !path.empty() && path.find_first_of("\n\r") == std::string::npos;
}

void warn(const std::string& what) {
    std::fprintf(stderr, "velmora: %s\n", what.c_str());
}

}  // namespace

std::string recentFiles::defaultPath() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    // A relative config folder would depend on where the viewer was started: not used.
    if (config != nullptr && config[0] == '/')
        return std::string(config) + "/velmora/recent";
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/')
        return std::string(home) + "/.config/velmora/recent";
    return {};
}

void recentFiles::load() {
    if (path_.empty())
        return;
    std::error_code error;
    if (!std::filesystem::exists(path_, error))
        return;
    std::ifstream in(path_);
    if (!in || !std::filesystem::is_regular_file(path_, error)) {
        warn("cannot read the recent-files list " + path_ + ": ignored");
        return;
    }
    std::vector<std::string> files;
    std::string folder;
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("file ", 0) == 0 && storable(line.substr(5))) {
            if (files.size() < kMaxFiles)
                files.push_back(line.substr(5));
        } else if (line.rfind("folder ", 0) == 0 && storable(line.substr(7))) {
            folder = line.substr(7);
        } else if (!line.empty()) {
            warn("the recent-files list " + path_ + " is not as written: ignored");
            return;
        }
    }
    files_ = std::move(files);
    folder_ = std::move(folder);
}

void recentFiles::add(const std::string& file) {
    if (!storable(file))
        return;
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(file, error);
    const std::string entry = error ? file : absolute.lexically_normal().string();
    files_.erase(std::remove(files_.begin(), files_.end(), entry), files_.end());
    files_.insert(files_.begin(), entry);
    if (files_.size() > kMaxFiles)
        files_.resize(kMaxFiles);
    const std::string folder = std::filesystem::path(entry).parent_path().string();
    if (storable(folder))
        folder_ = folder;
    save();
}

void recentFiles::remove(const std::string& file) {
    const auto end = std::remove(files_.begin(), files_.end(), file);
    if (end == files_.end())
        return;
    files_.erase(end, files_.end());
    save();
}

void recentFiles::save() const {
    if (path_.empty())
        return;
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(path_).parent_path(), error);
    // A temporary file renamed over the list: a crash mid-write keeps the old list.
    const std::string temporary = path_ + ".new";
    {
        std::ofstream out(temporary, std::ios::trunc);
        if (out) {
            if (!folder_.empty())
                out << "folder " << folder_ << "\n";
            for (const std::string& f : files_)
                out << "file " << f << "\n";
            out.flush();
        }
        if (!out) {
            warn("cannot write the recent-files list " + path_);
            std::filesystem::remove(temporary, error);
            return;
        }
    }
    std::filesystem::rename(temporary, path_, error);
    if (error) {
        warn("cannot write the recent-files list " + path_ + ": " + error.message());
        std::filesystem::remove(temporary, error);
    }
}
