#include "platform/open_file_dialog.h"

#include <sys/stat.h>

#include <cstring>

#include "platform/backend.h"
#include "platform/window_registry.h"

namespace platform {

namespace {

OpenFileProvider*& installedProvider() {
    static OpenFileProvider* p = nullptr;
    return p;
}

DWORD& lastError() {
    static DWORD e = 0;
    return e;
}

BOOL fail(DWORD code) {
    lastError() = code;
    return FALSE;
}

std::vector<std::string> splitPatterns(const std::string& text) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find(';', start), text.size());
        std::string p = text.substr(start, end - start);
        const std::size_t first = p.find_first_not_of(' ');
        const std::size_t last = p.find_last_not_of(' ');
        if (first != std::string::npos) {
            out.push_back(p.substr(first, last - first + 1));
        }
        start = end + 1;
    }
    return out;
}

bool matchFrom(const char* p, const char* n) {
    // Iterative glob with one backtrack point for the last "*".
    const char* star = nullptr;
    const char* resume = nullptr;
    while (*n != '\0') {
        if (*p == '*') {
            star = p++;
            resume = n;
        } else if (*p == '?' || *p == *n) {
            ++p;
            ++n;
        } else if (star != nullptr) {
            p = star + 1;
            n = ++resume;
        } else {
            return false;
        }
    }
    while (*p == '*') {
        ++p;
    }
    return *p == '\0';
}

bool isDirectory(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool isExistingFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

}  // namespace

void setOpenFileProvider(OpenFileProvider* provider) {
    installedProvider() = provider;
}

std::vector<FileFilter> parseFilterList(const char* list) {
    std::vector<FileFilter> filters;
    if (list == nullptr) {
        return filters;
    }
    const char* p = list;
    while (*p != '\0') {
        const std::string name = p;
        p += name.size() + 1;
        if (*p == '\0') {
            break;  // a name without patterns ends the list
        }
        const std::string patterns = p;
        p += patterns.size() + 1;
        filters.push_back(FileFilter{name, splitPatterns(patterns)});
    }
    return filters;
}

bool matchesPattern(const std::string& name, const std::string& pattern) {
    if (pattern == "*.*" || pattern == "*") {
        return true;
    }
    // A name with an embedded zero byte cannot exist on disk; compare up to it like the OS.
    return matchFrom(pattern.c_str(), name.c_str());
}

namespace {

// The request the caller's structure describes.
OpenFileRequest requestOf(const OPENFILENAMEA& ofn, bool save) {
    OpenFileRequest request;
    request.ownerTop = ofn.hwndOwner != nullptr ? topLevelOf(ofn.hwndOwner) : nullptr;
    request.title = ofn.lpstrTitle != nullptr ? ofn.lpstrTitle : "";
    request.initialDir = ofn.lpstrInitialDir != nullptr ? ofn.lpstrInitialDir : "";
    request.filters = parseFilterList(ofn.lpstrFilter);
    if (!request.filters.empty() && ofn.nFilterIndex >= 1 &&
        ofn.nFilterIndex <= request.filters.size()) {
        request.filterIndex = ofn.nFilterIndex - 1;
    }
    request.pathMustExist = (ofn.Flags & OFN_PATHMUSTEXIST) != 0;
    request.fileMustExist = !save && (ofn.Flags & OFN_FILEMUSTEXIST) != 0;
    request.save = save;
    request.confirmOverwrite = save && (ofn.Flags & OFN_OVERWRITEPROMPT) != 0;
    // An initial file name in the buffer starts the dialog in its directory.
    if (ofn.lpstrFile[0] != '\0') {
        const std::string initial(ofn.lpstrFile, strnlen(ofn.lpstrFile, ofn.nMaxFile));
        const std::size_t slash = initial.rfind('/');
        if (slash != std::string::npos && request.initialDir.empty()) {
            request.initialDir = initial.substr(0, slash == 0 ? 1 : slash);
        }
        if (save) {
            request.initialName = slash == std::string::npos ? initial : initial.substr(slash + 1);
        }
    }
    return request;
}

// The extended error for a chosen path the request does not allow; 0 when it is acceptable.
DWORD refusalOf(const std::string& path, const OpenFileRequest& request) {
    // A zero byte would silently cut the path short, so such an answer is refused.
    if (path.empty() || path.find('\0') != std::string::npos) {
        return FNERR_INVALIDFILENAME;
    }
    const std::size_t slash = path.rfind('/');
    if (request.pathMustExist && slash != std::string::npos &&
        !isDirectory(slash == 0 ? "/" : path.substr(0, slash))) {
        return FNERR_INVALIDFILENAME;
    }
    if (request.fileMustExist && !isExistingFile(path)) {
        return FNERR_INVALIDFILENAME;
    }
    return 0;
}

// Writes the chosen path, its name's and extension's offsets, the file title and the filter
// into the caller's structure; the path fits the buffer.
void writeAnswer(OPENFILENAMEA* ofn, const std::string& path, const OpenFileRequest& request) {
    std::memcpy(ofn->lpstrFile, path.c_str(), path.size() + 1);
    const std::size_t slash = path.rfind('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    ofn->nFileOffset = static_cast<WORD>(std::min<std::size_t>(nameStart, 0xffff));
    const std::size_t dot = path.rfind('.');
    ofn->nFileExtension = static_cast<WORD>(dot != std::string::npos && dot >= nameStart
                                                ? std::min<std::size_t>(dot + 1, 0xffff)
                                                : std::min<std::size_t>(path.size(), 0xffff));
    if (ofn->lpstrFileTitle != nullptr && ofn->nMaxFileTitle > 0) {
        const std::string title = path.substr(nameStart);
        const std::size_t n = std::min<std::size_t>(title.size(), ofn->nMaxFileTitle - 1);
        std::memcpy(ofn->lpstrFileTitle, title.data(), n);
        ofn->lpstrFileTitle[n] = '\0';
    }
    if (!request.filters.empty()) {
        ofn->nFilterIndex = static_cast<DWORD>(request.filterIndex + 1);
    }
}

BOOL chooseFileName(OPENFILENAMEA* ofn, bool save) {
    lastError() = 0;
    if (ofn == nullptr || ofn->lStructSize != sizeof(OPENFILENAMEA)) {
        return fail(CDERR_STRUCTSIZE);
    }
    if (ofn->lpstrFile == nullptr || ofn->nMaxFile == 0) {
        return fail(FNERR_INVALIDFILENAME);
    }
    const OpenFileRequest request = requestOf(*ofn, save);
    OpenFileAnswer answer;
    if (installedProvider() != nullptr) {
        answer = installedProvider()->choose(request);
    } else if (currentBackend() != nullptr) {
        answer = currentBackend()->openFileDialog(request);
    } else {
        return fail(CDERR_INITIALIZATION);
    }
    if (answer.outcome == OpenFileOutcome::cancelled) {
        return FALSE;  // no extended error: the user cancelled
    }
    if (answer.outcome == OpenFileOutcome::failed) {
        return fail(CDERR_INITIALIZATION);
    }
    const std::string& path = answer.path;
    if (const DWORD refusal = refusalOf(path, request); refusal != 0) {
        return fail(refusal);
    }
    // Never truncated: a shortened path would name another file. The first two bytes of the
    // buffer report the size needed, as the system dialog does.
    if (path.size() + 1 > ofn->nMaxFile) {
        if (ofn->nMaxFile >= 2) {
            const std::size_t needed = std::min<std::size_t>(path.size() + 1, 0xffff);
            ofn->lpstrFile[0] = static_cast<char>(needed & 0xff);
            ofn->lpstrFile[1] = static_cast<char>((needed >> 8) & 0xff);
        }
        return fail(FNERR_BUFFERTOOSMALL);
    }
    writeAnswer(ofn, path, request);
    return TRUE;
}

}  // namespace

BOOL GetOpenFileNameA(OPENFILENAMEA* ofn) {
    return chooseFileName(ofn, false);
}

BOOL GetSaveFileNameA(OPENFILENAMEA* ofn) {
    return chooseFileName(ofn, true);
}

DWORD CommDlgExtendedError() {
    return lastError();
}

}  // namespace platform
