// The viewer's recent files and the folder of the last model, kept between sessions in a small
// text file: $XDG_CONFIG_HOME/velmora/recent (~/.config when XDG_CONFIG_HOME is unset or not
// absolute). One entry per line: "folder PATH" once, then "file PATH" lines, most recent
// first. A missing file is an empty list; a file that cannot be read or holds other lines is
// ignored with one line on stderr; a failed write says so on stderr. Never fatal: the viewer
// works the same without it.
#pragma once

#include <string>
#include <vector>

class recentFiles {
public:
    static constexpr std::size_t kMaxFiles = 5;

    // The store's path from the environment; empty when neither variable gives a place.
    static std::string defaultPath();

    explicit recentFiles(std::string path) : path_(std::move(path)) {}

    // Reads the store; keeps the present lists when it is missing or broken.
    void load();
    // `file` goes to the front (once), the list keeps kMaxFiles, its folder becomes the last
    // folder; then the store is written. Paths with a line break cannot be kept and are left out.
    void add(const std::string& file);
    void remove(const std::string& file);

    const std::vector<std::string>& files() const { return files_; }
    const std::string& lastFolder() const { return folder_; }

private:
    void save() const;

    std::string path_;
    std::vector<std::string> files_;
    std::string folder_;
};
