// The open-file dialog as a separate program: zenity, else kdialog, found on PATH. It is
// started with fork/exec and an argument vector (never a shell, so no byte of a title, folder
// or filter is interpreted), with GSETTINGS_BACKEND=memory and NO_AT_BRIDGE=1 added to its
// environment, stdin and stderr on /dev/null and stdout on a pipe. While it runs the caller's
// `keepAlive` is called every few milliseconds so the window can keep answering the window
// manager. The chosen path is the program's output minus one final newline, byte for byte.
// Exit status 0 is a choice, 1 a cancel, anything else (or no output) a failure.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/open_file_dialog.h"

namespace platform {

struct ExternalDialogProgram {
    enum class Kind { zenity, kdialog };
    Kind kind = Kind::zenity;
    std::string path;  // absolute path of the executable
};

// The first of zenity and kdialog that is an executable file in a directory of `searchPath`
// (a PATH-style list); nothing when neither is.
std::optional<ExternalDialogProgram> findExternalDialogProgram(const std::string& searchPath);

// The argument vector (program name first) that asks `program` for one file. The selected
// filter comes first, because both programs preselect their first filter.
std::vector<std::string> externalDialogArguments(const ExternalDialogProgram& program,
                                                 const OpenFileRequest& request);

OpenFileAnswer runExternalDialog(const ExternalDialogProgram& program,
                                 const OpenFileRequest& request,
                                 const std::function<void()>& keepAlive);

}  // namespace platform
