// The open-file dialog. GetOpenFileNameA takes an OPENFILENAMEA, turns its filter list, filter
// index and flags into a request, asks the current provider for one existing file and writes
// the chosen path into the caller's buffer. Providers: the one installed with
// setOpenFileProvider (tests, scripts), else the backend's own (the GLFW backend runs zenity
// or kdialog, or its in-app browser when neither exists; the fake backend answers from a
// script). Cancel, a failed dialog, a path that does not fit the buffer (never truncated; the
// first two bytes then give the size needed) and, under OFN_FILEMUSTEXIST, a path that is not
// an existing file all return FALSE; CommDlgExtendedError tells them apart.
#pragma once

#include <string>
#include <vector>

#include "platform/win_types.h"

namespace platform {

constexpr DWORD OFN_READONLY = 0x00000001;
constexpr DWORD OFN_OVERWRITEPROMPT = 0x00000002;
constexpr DWORD OFN_HIDEREADONLY = 0x00000004;
constexpr DWORD OFN_NOCHANGEDIR = 0x00000008;
constexpr DWORD OFN_PATHMUSTEXIST = 0x00000800;
constexpr DWORD OFN_FILEMUSTEXIST = 0x00001000;

// CommDlgExtendedError codes.
constexpr DWORD CDERR_STRUCTSIZE = 0x0001;
constexpr DWORD CDERR_INITIALIZATION = 0x0002;
constexpr DWORD CDERR_GENERALCODES = 0x0000;
constexpr DWORD FNERR_INVALIDFILENAME = 0x3002;
constexpr DWORD FNERR_BUFFERTOOSMALL = 0x3003;

struct OPENFILENAMEA {
    DWORD lStructSize = 0;
    HWND hwndOwner = nullptr;
    HINSTANCE hInstance = nullptr;
    // Pairs of zero-terminated strings (name, then patterns separated by ";"), the list ended
    // by an extra zero byte.
    const char* lpstrFilter = nullptr;
    char* lpstrCustomFilter = nullptr;
    DWORD nMaxCustFilter = 0;
    DWORD nFilterIndex = 0;  // from 1; 0 means the first filter
    char* lpstrFile = nullptr;
    DWORD nMaxFile = 0;
    char* lpstrFileTitle = nullptr;
    DWORD nMaxFileTitle = 0;
    const char* lpstrInitialDir = nullptr;
    const char* lpstrTitle = nullptr;
    DWORD Flags = 0;
    WORD nFileOffset = 0;
    WORD nFileExtension = 0;
    const char* lpstrDefExt = nullptr;
    LPARAM lCustData = 0;
    void* lpfnHook = nullptr;
    const char* lpTemplateName = nullptr;
};

struct FileFilter {
    std::string name;
    std::vector<std::string> patterns;  // shell patterns such as "*.obj"; "*.*" is every file
};

struct OpenFileRequest {
    HWND ownerTop = nullptr;
    std::string title;       // empty: the provider's default
    std::string initialDir;  // empty: the working directory
    std::vector<FileFilter> filters;
    std::size_t filterIndex = 0;  // from 0, always a valid index when filters exist
    bool pathMustExist = false;
    bool fileMustExist = false;
    // A save dialog (GetSaveFileNameA): the name need not exist; `initialName` is proposed and
    // replacing an existing file is confirmed first when `confirmOverwrite`.
    bool save = false;
    bool confirmOverwrite = false;
    std::string initialName;
};

enum class OpenFileOutcome { chosen, cancelled, failed };

struct OpenFileAnswer {
    OpenFileOutcome outcome = OpenFileOutcome::cancelled;
    std::string path;  // byte string, for `chosen`
};

class OpenFileProvider {
public:
    virtual ~OpenFileProvider() = default;
    virtual OpenFileAnswer choose(const OpenFileRequest& request) = 0;
};

// Installs `provider` (not owned) in front of the backend's own; null removes it.
void setOpenFileProvider(OpenFileProvider* provider);

BOOL GetOpenFileNameA(OPENFILENAMEA* ofn);
// The same request as a save dialog: a file name in the buffer is proposed (its folder is where
// the dialog starts), OFN_OVERWRITEPROMPT asks before an existing file is replaced.
BOOL GetSaveFileNameA(OPENFILENAMEA* ofn);
DWORD CommDlgExtendedError();

// The filters of a Win32 filter list; a missing pattern string ends the list.
std::vector<FileFilter> parseFilterList(const char* list);
// Whether `name` (a file name without directory) matches shell pattern `pattern` ("*", "?",
// case-sensitive); "*.*" matches every name, as on the system the list format comes from.
bool matchesPattern(const std::string& name, const std::string& pattern);

}  // namespace platform
