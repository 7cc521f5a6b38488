#include "platform/external_file_dialog.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

extern char** environ;

namespace platform {

namespace {

// More than any path; a program that keeps writing is not answering the question.
constexpr std::size_t kMaxOutput = 1 << 20;

bool isExecutableFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
           ::access(path.c_str(), X_OK) == 0;
}

// The program's view of "*.*": every file (its own pattern would need a dot in the name).
std::string programPattern(const std::string& pattern) {
    return pattern == "*.*" ? "*" : pattern;
}

// Filters in the order the program should list them: the selected one first.
std::vector<FileFilter> orderedFilters(const OpenFileRequest& request) {
    std::vector<FileFilter> out;
    if (request.filterIndex < request.filters.size()) {
        out.push_back(request.filters[request.filterIndex]);
    }
    for (std::size_t i = 0; i < request.filters.size(); ++i) {
        if (i != request.filterIndex) {
            out.push_back(request.filters[i]);
        }
    }
    return out;
}

// Characters the programs use as field separators in a filter are dropped from names.
std::string filterName(const std::string& name, char separator) {
    std::string out;
    for (char c : name) {
        if (c != separator && c != '\n') {
            out.push_back(c);
        }
    }
    return out;
}

std::vector<std::string> childEnvironment() {
    std::vector<std::string> env;
    for (char** e = environ; e != nullptr && *e != nullptr; ++e) {
        const std::string entry = *e;
        if (entry.rfind("GSETTINGS_BACKEND=", 0) == 0 || entry.rfind("NO_AT_BRIDGE=", 0) == 0) {
            continue;
        }
        env.push_back(entry);
    }
    env.emplace_back("GSETTINGS_BACKEND=memory");
    env.emplace_back("NO_AT_BRIDGE=1");
    return env;
}

std::vector<char*> pointers(std::vector<std::string>& strings) {
    std::vector<char*> out;
    out.reserve(strings.size() + 1);
    for (std::string& s : strings) {
        out.push_back(s.data());
    }
    out.push_back(nullptr);
    return out;
}

}  // namespace

std::optional<ExternalDialogProgram> findExternalDialogProgram(const std::string& searchPath) {
    const std::pair<const char*, ExternalDialogProgram::Kind> candidates[] = {
        {"zenity", ExternalDialogProgram::Kind::zenity},
        {"kdialog", ExternalDialogProgram::Kind::kdialog}};
    for (const auto& [name, kind] : candidates) {
        std::size_t start = 0;
        while (start <= searchPath.size()) {
            const std::size_t end = std::min(searchPath.find(':', start), searchPath.size());
            const std::string dir = searchPath.substr(start, end - start);
            start = end + 1;
            if (dir.empty() || dir[0] != '/') {
                continue;  // a relative entry would depend on the working directory
            }
            const std::string candidate = dir + "/" + name;
            if (isExecutableFile(candidate)) {
                return ExternalDialogProgram{kind, candidate};
            }
        }
    }
    return std::nullopt;
}

std::vector<std::string> externalDialogArguments(const ExternalDialogProgram& program,
                                                 const OpenFileRequest& request) {
    std::vector<std::string> args;
    const std::vector<FileFilter> filters = orderedFilters(request);
    if (program.kind == ExternalDialogProgram::Kind::zenity) {
        args = {"zenity", "--file-selection"};
        if (request.save) {
            args.push_back("--save");
            if (request.confirmOverwrite) {
                args.push_back("--confirm-overwrite");
            }
        }
        if (!request.title.empty()) {
            args.push_back("--title=" + request.title);
        }
        if (!request.initialDir.empty() || !request.initialName.empty()) {
            // A trailing slash makes it the folder shown rather than a file to select.
            std::string folder = request.initialDir;
            if (!folder.empty() && folder.back() != '/') {
                folder += '/';
            }
            std::string filename = "--filename=";
            filename += folder;
            filename += request.initialName;
            args.push_back(filename);
        }
        for (const FileFilter& f : filters) {
            std::string value = filterName(f.name, '|') + " |";
            for (const std::string& p : f.patterns) {
                value += " " + programPattern(p);
            }
            args.push_back("--file-filter=" + value);
        }
        return args;
    }
    args = {"kdialog"};
    if (!request.title.empty()) {
        args.push_back("--title");
        args.push_back(request.title);
    }
    args.push_back(request.save ? "--getsavefilename" : "--getopenfilename");
    std::string start = request.initialDir.empty() ? "." : request.initialDir;
    if (!request.initialName.empty()) {
        if (start.back() != '/') {
            start += '/';
        }
        start += request.initialName;
    }
    args.push_back(start);
    std::string filterText;
    for (const FileFilter& f : filters) {
        if (!filterText.empty()) {
            filterText += "\n";
        }
        std::string patterns;
        for (const std::string& p : f.patterns) {
            patterns += (patterns.empty() ? "" : " ") + programPattern(p);
        }
        filterText += patterns + "|" + filterName(f.name, '|');
    }
    if (!filterText.empty()) {
        args.push_back(filterText);
    }
    return args;
}

namespace {

// Starts the dialog program with its standard output on a pipe (everything else on
// /dev/null); returns its process and sets `readEnd`, or returns -1 when it cannot be started.
// The argument and environment vectors are built by the caller: after fork only system calls
// run.
pid_t startDialogProgram(const ExternalDialogProgram& program, std::vector<char*>& argv,
                         std::vector<char*>& envp, int* readEnd) {
    int out[2] = {-1, -1};
    if (::pipe2(out, O_CLOEXEC) != 0) {
        return -1;
    }
    const int devNull = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    if (devNull < 0) {
        ::close(out[0]);
        ::close(out[1]);
        return -1;
    }
    const pid_t parent = ::getpid();
    const pid_t pid = ::fork();
    if (pid == 0) {
        // The dialog goes away with the program that asked for it.
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (::getppid() != parent) {
            ::_exit(127);
        }
        ::dup2(devNull, 0);
        ::dup2(out[1], 1);
        ::dup2(devNull, 2);
        ::closefrom(3);
        ::execve(program.path.c_str(), argv.data(), envp.data());
        ::_exit(127);
    }
    ::close(out[1]);
    ::close(devNull);
    if (pid < 0) {
        ::close(out[0]);
        return -1;
    }
    *readEnd = out[0];
    return pid;
}

struct ProgramResult {
    std::string output;
    bool tooLong = false;  // more than kMaxOutput bytes: not a path we would take
    int status = 0;
};

// Reads the program's output until it ends and reaps it, calling `keepAlive` between waits;
// closes `readEnd`.
ProgramResult collectDialogProgram(pid_t pid, int readEnd, const std::function<void()>& keepAlive) {
    ProgramResult result;
    bool open = true;
    bool reaped = false;
    while (open || !reaped) {
        if (open) {
            pollfd p{readEnd, POLLIN, 0};
            const int ready = ::poll(&p, 1, 20);
            if (ready > 0) {
                char buffer[4096];
                const ssize_t n = ::read(readEnd, buffer, sizeof buffer);
                if (n > 0) {
                    if (result.output.size() + static_cast<std::size_t>(n) > kMaxOutput) {
                        result.tooLong = true;
                    } else {
                        result.output.append(buffer, static_cast<std::size_t>(n));
                    }
                } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
                    open = false;
                }
            } else if (ready < 0 && errno != EINTR) {
                open = false;
            }
        } else {
            ::usleep(10000);
        }
        if (!reaped) {
            const pid_t r = ::waitpid(pid, &result.status, WNOHANG);
            if (r == pid || (r < 0 && errno != EINTR)) {
                reaped = true;
            }
        }
        if (keepAlive) {
            keepAlive();
        }
    }
    ::close(readEnd);
    return result;
}

// Exit status 1 is a cancel; a chosen path is the one line the program printed.
OpenFileAnswer answerOf(ProgramResult result) {
    const OpenFileAnswer failed{OpenFileOutcome::failed, {}};
    if (!WIFEXITED(result.status)) {
        return failed;
    }
    const int code = WEXITSTATUS(result.status);
    if (code == 1) {
        return OpenFileAnswer{OpenFileOutcome::cancelled, {}};
    }
    if (code != 0 || result.tooLong) {
        return failed;
    }
    std::string& output = result.output;
    if (!output.empty() && output.back() == '\n') {
        output.pop_back();
    }
    if (output.empty()) {
        return failed;
    }
    return OpenFileAnswer{OpenFileOutcome::chosen, output};
}

}  // namespace

OpenFileAnswer runExternalDialog(const ExternalDialogProgram& program,
                                 const OpenFileRequest& request,
                                 const std::function<void()>& keepAlive) {
    // Everything the child needs is built before fork: after it only system calls run.
    std::vector<std::string> args = externalDialogArguments(program, request);
    std::vector<std::string> env = childEnvironment();
    std::vector<char*> argv = pointers(args);
    std::vector<char*> envp = pointers(env);
    int readEnd = -1;
    const pid_t pid = startDialogProgram(program, argv, envp, &readEnd);
    if (pid < 0) {
        return OpenFileAnswer{OpenFileOutcome::failed, {}};
    }
    return answerOf(collectDialogProgram(pid, readEnd, keepAlive));
}

}  // namespace platform
