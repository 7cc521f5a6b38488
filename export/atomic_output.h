// Writing an output file so that it is always either the file that was there before or the
// whole new one: a full disk, a file-size limit or a kill part-way through never leaves a
// truncated CSV, PLY or PNG, nor cuts short a good file of an earlier run.
//
// The data goes to a temporary file in the target's folder (".NAME.XXXXXX", so that the final
// rename stays on one file system), which is flushed, synced to disk and then renamed over
// the target. On any failure the temporary file is removed and the message says so. An
// interrupt, a termination or a file-size signal during the write removes the temporary file
// before the program ends. A target that exists and is not a regular file (/dev/null, a
// terminal, a pipe) is written directly: it cannot be replaced and holds nothing to keep.
// A target that is a link is replaced through it, so the link stays. A regular file that may
// not be written (no write bit at all, or none for this user) is refused with "Permission
// denied", as the shell's ">" refuses it, and left as it is.
#pragma once

#include <cstdio>
#include <functional>
#include <ostream>
#include <string>

namespace velmora {

// Writes `target` through `write`, which returns "" or why it failed. Returns "" or one
// reason starting with "cannot write: ".
std::string writeFileAtomically(const std::string& target,
                                const std::function<std::string(std::FILE*)>& write);
// The same for a writer on a stream.
std::string writeStreamAtomically(const std::string& target,
                                  const std::function<void(std::ostream&)>& write);

}  // namespace velmora
