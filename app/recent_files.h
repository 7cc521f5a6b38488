// The viewer's recent files and the folder of the last model, kept between sessions in a small
// text file: $XDG_CONFIG_HOME/velmora/recent (~/.config when XDG_CONFIG_HOME is unset or not
// absolute). One entry per line: "folder PATH" once, then "file PATH" lines, most recent
// first. A missing file is an empty list; a file that cannot be read or holds other lines is
// ignored with one line on stderr (a FIFO, a device or a file over 64 KiB is never opened for
// reading, so it cannot stall start-up); a failed write says so on stderr. Never fatal: the
// viewer works the same without it.
//
// Several viewers may run at once. Each change is made under a lock on "recent.lock" beside
// the list, on top of what the list holds at that moment, and written through a temporary
// file of its own: two windows that open different files both end up in the list.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace velmora {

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
    // Re-reads the store, applies `change` to its lists (returns whether it changed them) and
    // writes the result.
    void update(const std::function<bool(std::vector<std::string>&, std::string&)>& change);
    void save() const;

    std::string path_;
    std::vector<std::string> files_;
    std::string folder_;
};

}  // namespace velmora
