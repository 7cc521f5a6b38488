/*
 * Writes a file by filling a temporary neighbour and renaming it over the target.
 * writeFileAtomically first lets resolve decide whether the target is refused, written directly or
 * replaced; writeStreamAtomically runs the same path behind a fileStreamBuffer. pendingPath and
 * pendingSet are shared with the signal handler and hold one file at a time, so replacing writes
 * must not overlap. The data has to be flushed, synced and closed before the rename.
 */
#include "export/atomic_output.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <streambuf>
#include <vector>

namespace velmora {

namespace {

// The temporary file being written, for the signal handler; empty when there is none.
char pendingPath[PATH_MAX + 32];
// Tells the handler whether pendingPath holds a file to remove; sig_atomic_t because the handler
// may read it between any two steps of the program.
volatile std::sig_atomic_t pendingSet = 0;

// Uses only calls that are allowed inside a signal handler. With the default action restored, the
// raised signal ends the program as that signal would have, so the parent process sees the true
// cause.
extern "C" void removePendingAndDie(int signal) {
    if (pendingSet)
        unlink(pendingPath);
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

// Handlers for the signals that end a write part-way, once; a signal the caller ignores
// (a file-size limit with SIGXFSZ ignored makes the write fail instead) stays ignored.
void installHandlers() {
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGXFSZ}) {
        struct sigaction old {};
        // Passing no new action only queries the present one.
        if (sigaction(signal, nullptr, &old) != 0 || old.sa_handler == SIG_IGN)
            continue;
        struct sigaction action {};
        action.sa_handler = removePendingAndDie;
        sigemptyset(&action.sa_mask);
        sigaction(signal, &action, nullptr);
    }
}

// `fallback` is used when the system gave no error number.
std::string reason(int error, const char* fallback) {
    return std::string("cannot write: ") + (error != 0 ? std::strerror(error) : fallback);
}

// A stream buffer over a C file, so that stream writers and C writers share one path.
class fileStreamBuffer : public std::streambuf {
public:
    explicit fileStreamBuffer(std::FILE* file) : file_(file) {
        setp(buffer_.data(), buffer_.data() + buffer_.size());
    }
    // A failure here goes unreported, so a writer that needs the result must flush the stream
    // before the buffer is destroyed.
    ~fileStreamBuffer() override { sync(); }

protected:
    // Called when the buffer is full. After a successful sync the buffer is empty, so `c` is
    // stored at its start; with eof as argument there is only the flush.
    int_type overflow(int_type c) override {
        if (sync() != 0)
            return traits_type::eof();
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(c);
            pbump(1);
        }
        return traits_type::not_eof(c);
    }
    int sync() override {
        const std::size_t size = static_cast<std::size_t>(pptr() - pbase());
        // On a short write the buffered bytes are dropped and -1 makes the stream go bad, which
        // writeStreamAtomically checks at the end.
        if (size > 0 && std::fwrite(pbase(), 1, size, file_) != size) {
            setp(buffer_.data(), buffer_.data() + buffer_.size());
            return -1;
        }
        setp(buffer_.data(), buffer_.data() + buffer_.size());
        return 0;
    }

private:
    std::FILE* file_;
    std::vector<char> buffer_ = std::vector<char>(std::size_t{1} << 16);
};

// What resolve found out about the output path, and so which way the write goes.
struct target {
    std::string path;  // the file to replace (links resolved)
    bool direct = false;
    mode_t mode = 0;
    int refused = 0;  // errno when the file may not be written
};

target resolve(const std::string& path) {
    target result{path, false, 0, 0};
    struct stat status {};
    if (stat(path.c_str(), &status) != 0) {
        // The mask can only be read by setting it, so it is put back at once. mkstemp ignores the
        // usual creation mode, hence the computation by hand: a mask of 022 gives 0644.
        const mode_t mask = umask(0);
        umask(mask);
        result.mode = 0666 & ~mask;
        return result;
    }
    if (!S_ISREG(status.st_mode)) {
        result.direct = true;
        return result;
    }
    // The permission bits of the old file are kept for the new one.
    result.mode = status.st_mode & 07777;
    // The rename would go around the file's mode. A file without any write bit is refused
    // for root too, whom access() lets write anything.
    if ((status.st_mode & 0222) == 0)
        result.refused = EACCES;
    else if (access(path.c_str(), W_OK) != 0)
        result.refused = errno;
    // Renaming onto a link would replace the link itself, so the path it leads to is used.
    // realpath allocates the result, which must be freed here.
    if (char* real = realpath(path.c_str(), nullptr)) {
        result.path = real;
        std::free(real);
    }
    return result;
}

std::string writeDirectly(const std::string& path,
                          const std::function<std::string(std::FILE*)>& write) {
    errno = 0;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return reason(errno, "cannot be opened");
    std::string failed = write(file);
    // Cleared so that an error number left over from the writer is not taken for the reason of a
    // failed flush.
    errno = 0;
    const bool flushed = std::fflush(file) == 0 && std::ferror(file) == 0;
    // Saved before fclose, which may change errno.
    const int error = errno;
    const bool closed = std::fclose(file) == 0;
    // The writer's own message is more specific and goes before the flush or close error.
    if (!failed.empty())
        return failed;
    if (!flushed || !closed)
        return reason(error, "write failed");
    return "";
}

}  // namespace

std::string writeFileAtomically(const std::string& path,
                                const std::function<std::string(std::FILE*)>& write) {
    const target out = resolve(path);
    if (out.refused != 0)
        return reason(out.refused, "");
    if (out.direct)
        return writeDirectly(out.path, write);
    const std::size_t slash = out.path.rfind('/');
    // The slash stays with the folder: "out/a.csv" splits into "out/" and "a.csv" and gives the
    // template "out/.a.csv.XXXXXX".
    const std::string folder = slash == std::string::npos ? "" : out.path.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? out.path : out.path.substr(slash + 1);
    std::string temporary = folder + "." + name + ".XXXXXX";
    // This limit also guarantees that the copy into pendingPath fits.
    if (temporary.size() >= PATH_MAX)
        return reason(ENAMETOOLONG, "");
    installHandlers();
    errno = 0;
    // mkstemp replaces the X's in place, so `temporary` holds the real name from here on.
    const int fd = mkstemp(temporary.data());
    if (fd < 0)
        return reason(errno, "cannot create a temporary file");
    // The path must be complete before the flag is set, or the handler could unlink a half-copied
    // name.
    std::memcpy(pendingPath, temporary.c_str(), temporary.size() + 1);
    pendingSet = 1;
    auto fail = [&](std::string why) {
        unlink(temporary.c_str());
        pendingSet = 0;
        return why + " (the unfinished temporary file was removed; " + path + " is as it was)";
    };
    std::FILE* file = fdopen(fd, "wb");
    if (file == nullptr) {
        // errno is saved before close can change it. No FILE owns the descriptor yet, so it is
        // closed by hand.
        const int error = errno;
        close(fd);
        return fail(reason(error, "cannot be opened"));
    }
    // mkstemp creates the file for its owner alone; this gives it the mode chosen by resolve.
    fchmod(fd, out.mode);
    std::string failed = write(file);
    errno = 0;
    const bool flushed = std::fflush(file) == 0 && std::ferror(file) == 0;
    int error = errno;
    // fsync sees only what has left the C library's buffer, so it runs after a successful flush.
    // Without it a system crash after the rename could leave the new name with incomplete data.
    const bool synced = flushed && fsync(fd) == 0;
    if (flushed && !synced)
        error = errno;
    // Closed on every outcome, since fclose also releases the descriptor.
    const bool closed = std::fclose(file) == 0;
    if (synced && !closed)
        error = errno;
    if (!failed.empty())
        return fail(failed);
    if (!synced || !closed)
        return fail(reason(error, "write failed"));
    if (std::rename(temporary.c_str(), out.path.c_str()) != 0)
        return fail(reason(errno, "cannot replace the file"));
    // The temporary name is gone after the rename, so the handler has nothing left to remove.
    pendingSet = 0;
    return "";
}

std::string writeStreamAtomically(const std::string& path,
                                  const std::function<void(std::ostream&)>& write) {
    return writeFileAtomically(path, [&](std::FILE* file) -> std::string {
        fileStreamBuffer buffer(file);
        std::ostream stream(&buffer);
        write(stream);
        // Pushes the last partial buffer into the C file while its failure can still be seen in
        // the stream's state.
        stream.flush();
        return stream ? "" : reason(errno, "write failed");
    });
}

}  // namespace velmora
