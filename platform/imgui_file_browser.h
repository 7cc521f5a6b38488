// The in-app open-file dialog, for systems without zenity or kdialog: a modal Dear ImGui
// window listing the folders and the files of the selected filter in one folder, with a file
// name field, the filter choice, Open and Cancel. Double-clicking a folder enters it; a file
// is chosen by double-clicking it, or by Open or Enter with its name in the field (a name
// starting with "/" is taken as a full path). Escape, Cancel and the close box cancel. Under
// "file must exist" a name that is not an existing file keeps the dialog open with a note.
// Names are kept as the bytes read from the folder; only their display replaces bytes that are
// not UTF-8. Dot files are not listed but can be typed. Called only by the GLFW backend, one
// frame per call inside an ImGui frame.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/open_file_dialog.h"

namespace platform {

class ImGuiFileBrowser {
public:
    explicit ImGuiFileBrowser(OpenFileRequest request);

    // Draws one frame; returns the answer once the user has chosen or cancelled.
    std::optional<OpenFileAnswer> draw();

    const std::string& folder() const { return folder_; }

private:
    struct Entry {
        std::string name;
        bool folder = false;
    };
    void enter(const std::string& folder);
    void refresh();
    std::optional<OpenFileAnswer> accept();
    // Parts of a frame; each sets `answer` when the user chooses or cancels there.
    void drawEntries(std::optional<OpenFileAnswer>& answer);
    void drawNameField(std::optional<OpenFileAnswer>& answer);
    void drawFilterChoice();
    void drawButtons(std::optional<OpenFileAnswer>& answer);

    OpenFileRequest request_;
    std::string folder_;
    std::vector<Entry> entries_;
    std::size_t filter_ = 0;
    std::array<char, 1024> name_{};
    std::string note_;
    bool opened_ = false;
    bool focusName_ = true;  // typing goes to the file name field
};

// `text` with every byte that is not part of valid UTF-8 shown as "?".
std::string displayText(const std::string& text);

}  // namespace platform
