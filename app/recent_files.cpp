#include "app/recent_files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <sstream>
#include <system_error>
#include <thread>

namespace velmora {

namespace {

// The list is a few lines; anything larger is not ours and is not read into memory.
constexpr off_t kMaxStoreBytes = 64 * 1024;

bool storable(const std::string& path) {
    return !path.empty() && path.find_first_of("\n\r") == std::string::npos;
}

void warn(const std::string& what) {
    std::fprintf(stderr, "velmora: %s\n", what.c_str());
}

struct storeContents {
    std::vector<std::string> files;
    std::string folder;
};

enum class readResult { missing, broken, unreadable, read };

// Reads the store without ever blocking: a FIFO, a device or a huge file at its path is
// refused before it is opened for reading, and at most kMaxStoreBytes are read.
readResult readStore(const std::string& path, storeContents& contents) {
    struct stat info {};
    if (stat(path.c_str(), &info) != 0)
        return errno == ENOENT ? readResult::missing : readResult::unreadable;
    if (!S_ISREG(info.st_mode) || info.st_size > kMaxStoreBytes)
        return readResult::unreadable;
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return readResult::unreadable;
    std::string text;
    char buffer[4096];
    bool failed = false;
    for (;;) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n == 0)
            break;
        if (n < 0 || text.size() + static_cast<std::size_t>(n) > kMaxStoreBytes) {
            failed = true;
            break;
        }
        text.append(buffer, static_cast<std::size_t>(n));
    }
    close(fd);
    if (failed)
        return readResult::unreadable;

    storeContents read;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("file ", 0) == 0 && storable(line.substr(5))) {
            if (read.files.size() < recentFiles::kMaxFiles)
                read.files.push_back(line.substr(5));
        } else if (line.rfind("folder ", 0) == 0 && storable(line.substr(7))) {
            read.folder = line.substr(7);
        } else if (!line.empty()) {
            return readResult::broken;
        }
    }
    contents = std::move(read);
    return readResult::read;
}

// An exclusive lock beside the store, so that two viewers updating the list at once take
// turns and each merges its change into what the other wrote. A lock that stays taken (a
// hung viewer) is given up on after a while: the update then goes ahead unmerged.
class storeLock {
public:
    explicit storeLock(const std::string& path) {
        fd_ = open((path + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0600);
        if (fd_ < 0)
            return;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (flock(fd_, LOCK_EX | LOCK_NB) != 0) {
            if (errno != EWOULDBLOCK && errno != EINTR)
                break;
            if (std::chrono::steady_clock::now() > deadline)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    ~storeLock() {
        if (fd_ >= 0)
            close(fd_);  // closing releases the lock
    }
    storeLock(const storeLock&) = delete;
    storeLock& operator=(const storeLock&) = delete;

private:
    int fd_ = -1;
};

bool writeAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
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
    storeContents contents;
    switch (readStore(path_, contents)) {
        case readResult::missing:
            return;
        case readResult::unreadable:
            warn("cannot read the recent-files list " + path_ + ": ignored");
            return;
        case readResult::broken:
            warn("the recent-files list " + path_ + " is not as written: ignored");
            return;
        case readResult::read:
            files_ = std::move(contents.files);
            folder_ = std::move(contents.folder);
            return;
    }
}

void recentFiles::add(const std::string& file) {
    if (!storable(file))
        return;
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(file, error);
    const std::string entry = error ? file : absolute.lexically_normal().string();
    const std::string folder = std::filesystem::path(entry).parent_path().string();
    update([&](std::vector<std::string>& files, std::string& lastFolder) {
        files.erase(std::remove(files.begin(), files.end(), entry), files.end());
        files.insert(files.begin(), entry);
        if (files.size() > kMaxFiles)
            files.resize(kMaxFiles);
        if (storable(folder))
            lastFolder = folder;
        return true;
    });
}

void recentFiles::remove(const std::string& file) {
    update([&](std::vector<std::string>& files, std::string&) {
        const auto end = std::remove(files.begin(), files.end(), file);
        if (end == files.end())
            return false;
        files.erase(end, files.end());
        return true;
    });
}

void recentFiles::update(
    const std::function<bool(std::vector<std::string>&, std::string&)>& change) {
    if (path_.empty()) {
        change(files_, folder_);
        return;
    }
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(path_).parent_path(), error);
    const storeLock lock(path_);
    // Another viewer may have written the list since this one read it: its entries are kept
    // and this change is made on top of them.
    storeContents current;
    if (readStore(path_, current) == readResult::read) {
        files_ = std::move(current.files);
        folder_ = std::move(current.folder);
    }
    if (change(files_, folder_))
        save();
}

void recentFiles::save() const {
    std::string text;
    if (!folder_.empty())
        text += "folder " + folder_ + "\n";
    for (const std::string& f : files_)
        text += "file " + f + "\n";

    // A temporary file of this process's own, renamed over the list: a crash mid-write keeps
    // the old list, and two viewers saving at once never take each other's temporary.
    std::string temporary = path_ + ".XXXXXX";
    const int fd = mkstemp(temporary.data());
    if (fd < 0) {
        warn("cannot write the recent-files list " + path_ + ": " + std::strerror(errno));
        return;
    }
    const bool written = writeAll(fd, text);
    const int writeError = errno;
    if (close(fd) != 0 || !written) {
        warn("cannot write the recent-files list " + path_ + ": " +
             std::strerror(written ? errno : writeError));
        unlink(temporary.c_str());
        return;
    }
    if (rename(temporary.c_str(), path_.c_str()) != 0) {
        warn("cannot write the recent-files list " + path_ + ": " + std::strerror(errno));
        unlink(temporary.c_str());
    }
}

}  // namespace velmora
