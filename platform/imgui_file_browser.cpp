/*
 * Runs a file chooser as an ImGui modal popup, one frame per draw call, until it yields a path or
 * a cancellation. Every change of folder goes through enter, which normalises the path and has
 * refresh rebuild the entry list; a new filter choice calls refresh directly. Double-clicks, Enter
 * and the Open button all end in accept, which reads the name buffer and either returns an answer
 * or keeps the dialog open, sometimes with a note. Stored names stay raw bytes, and displayText is
 * applied only to what is shown.
 */
#include "platform/imgui_file_browser.h"

#include <imgui.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>

namespace platform {

namespace fs = std::filesystem;

namespace {

// Length of the valid UTF-8 sequence at `s[i]`, or 0 if it is not one.
std::size_t utf8Length(const std::string& s, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = byte(i);
    std::size_t n = 0;
    unsigned min = 0;
    if (c < 0x80) {
        return 1;
    }
    // The lead byte gives the length n, and min is the smallest code point that needs that many
    // bytes.
    if ((c & 0xE0) == 0xC0) {
        n = 2;
        min = 0x80;
    } else if ((c & 0xF0) == 0xE0) {
        n = 3;
        min = 0x800;
    } else if ((c & 0xF8) == 0xF0) {
        n = 4;
        min = 0x10000;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the string is refused before its missing bytes are read.
    if (i + n > s.size()) {
        return 0;
    }
    // The mask keeps the payload bits of the lead byte: 0x1F for two bytes, 0x0F for three, 0x07
    // for four.
    unsigned code = c & (0x7F >> n);
    for (std::size_t k = 1; k < n; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) {
            return 0;
        }
        code = (code << 6) | (byte(i + k) & 0x3F);
    }
    // Refuses overlong forms, values beyond Unicode and surrogates. The bytes C0 AF decode to
    // 0x2F, which is below 0x80, so they do not count as a character.
    if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        return 0;
    }
    return n;
}

// An empty pattern list matches nothing here, so refresh tests for that case first and lists every
// file.
bool matchesAny(const std::string& name, const std::vector<std::string>& patterns) {
    return std::any_of(patterns.begin(), patterns.end(),
                       [&](const std::string& p) { return matchesPattern(name, p); });
}

}  // namespace

std::string displayText(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = utf8Length(text, i);
        // A zero byte is valid UTF-8 but would end the text at c_str(), so it is replaced too.
        // Only one byte is skipped after a failure, so the text after it survives: "caf", the byte
        // E9 and ".txt" show as "caf?.txt".
        if (n == 0 || text[i] == '\0') {
            out.push_back('?');
            ++i;
        } else {
            out.append(text, i, n);
            i += n;
        }
    }
    return out;
}

ImGuiFileBrowser::ImGuiFileBrowser(OpenFileRequest request) : request_(std::move(request)) {
    // Must be set before enter is called, because refresh filters the first listing with it.
    filter_ = request_.filterIndex;
    std::error_code ec;
    std::string start = request_.initialDir;
    if (start.empty() || !fs::is_directory(start, ec)) {
        start = fs::current_path(ec).string();
    }
    enter(start);
    // A save dialog proposes its name, ready to be accepted or typed over.
    const std::size_t n = std::min(request_.initialName.size(), name_.size() - 1);
    // At most 1023 bytes are copied into the zeroed buffer, so a terminating zero remains; a
    // longer name is cut.
    std::copy_n(request_.initialName.data(), n, name_.data());
}

void ImGuiFileBrowser::enter(const std::string& folder) {
    std::error_code ec;
    // Normalising is purely textual and does not resolve symbolic links. "/data/maps/../" becomes
    // "/data/" and then loses its slash, while the root keeps its own. If no absolute path can be
    // formed, the empty result leads to the root.
    fs::path p = fs::absolute(fs::path(folder), ec).lexically_normal();
    std::string s = p.string();
    if (s.size() > 1 && s.back() == '/') {
        s.pop_back();
    }
    folder_ = s.empty() ? "/" : s;
    refresh();
}

// Also clears the note, so a message about a refused name lasts until the next listing.
void ImGuiFileBrowser::refresh() {
    entries_.clear();
    note_.clear();
    std::error_code ec;
    fs::directory_iterator it(folder_, fs::directory_options::skip_permission_denied, ec);
    if (ec) {
        note_ = "This folder cannot be read.";
        return;
    }
    const std::vector<std::string> none;
    // A filter index out of range yields no patterns and so lists every file, in line with the
    // "All Files" label in drawFilterChoice.
    const std::vector<std::string>& patterns =
        filter_ < request_.filters.size() ? request_.filters[filter_].patterns : none;
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec) {
            break;
        }
        const std::string name = it->path().filename().string();
        if (name.empty() || name[0] == '.') {
            continue;
        }
        // A separate error code keeps one unreadable entry from ending the loop; such an entry is
        // treated as a file.
        std::error_code typeError;
        const bool folder = it->is_directory(typeError);
        if (!folder && !patterns.empty() && !matchesAny(name, patterns)) {
            continue;
        }
        entries_.push_back(Entry{name, folder});
    }
    // Folders come first. Names compare by byte value, so "Zoo" sorts before "apple".
    std::sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
        if (a.folder != b.folder) {
            return a.folder;
        }
        return a.name < b.name;
    });
}

// An empty result means the dialog stays open: the name was empty, led into a folder or was
// refused with a note.
std::optional<OpenFileAnswer> ImGuiFileBrowser::accept() {
    const std::string name(name_.data(), strnlen(name_.data(), name_.size()));
    if (name.empty()) {
        return std::nullopt;
    }
    // The root adds no text of its own, which avoids a double slash: "a.txt" gives "/data/a.txt"
    // in "/data" and "/a.txt" in "/".
    const std::string path = name[0] == '/' ? name : (folder_ == "/" ? "" : folder_) + "/" + name;
    std::error_code ec;
    if (fs::is_directory(path, ec)) {
        enter(path);
        name_.fill('\0');
        return std::nullopt;
    }
    // The folder is checked before the file, so a wrong folder gets its own message instead of
    // "File not found".
    const std::string parent = fs::path(path).parent_path().string();
    if (request_.pathMustExist && !fs::is_directory(parent.empty() ? "/" : parent, ec)) {
        note_ = "The folder does not exist.";
        return std::nullopt;
    }
    if (request_.fileMustExist && !fs::exists(path, ec)) {
        note_ = "File not found: " + displayText(name);
        return std::nullopt;
    }
    return OpenFileAnswer{OpenFileOutcome::chosen, path};
}

void ImGuiFileBrowser::drawEntries(std::optional<OpenFileAnswer>& answer) {
    const float footer = ImGui::GetFrameHeightWithSpacing() * 2.0F +
                         (note_.empty() ? 0.0F : ImGui::GetTextLineHeightWithSpacing());
    // A negative height makes the child window stop that far above the bottom, leaving room for
    // the name row, the button row and the note if there is one.
    ImGui::BeginChild("##entries", ImVec2(0, -footer), true);
    std::optional<std::string> enterFolder;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const Entry& e = entries_[i];
        // The index keeps the ids apart when two names look alike after their invalid bytes became
        // question marks.
        const std::string label =
            (e.folder ? "[" + displayText(e.name) + "]" : displayText(e.name)) + "##" +
            std::to_string(i);
        const bool selected = std::strncmp(name_.data(), e.name.c_str(), name_.size()) == 0;
        if (!ImGui::Selectable(label.c_str(), selected, ImGuiSelectableFlags_AllowDoubleClick)) {
            continue;
        }
        if (e.folder) {
            if (ImGui::IsMouseDoubleClicked(ImGuiMouseButton_Left)) {
                enterFolder = (folder_ == "/" ? "" : folder_) + "/" + e.name;
            }
        } else {
            // With double-clicks allowed, the entry reports both clicks: the first fills the name
            // field and the second accepts it.
            name_.fill('\0');
            std::memcpy(name_.data(), e.name.data(), std::min(e.name.size(), name_.size() - 1));
            if (ImGui::IsMouseDoubleClicked(ImGuiMouseButton_Left)) {
                answer = accept();
            }
        }
    }
    ImGui::EndChild();
    // The list is not changed while it is being drawn.
    if (enterFolder) {
        enter(*enterFolder);
        name_.fill('\0');
    }
}

void ImGuiFileBrowser::drawNameField(std::optional<OpenFileAnswer>& answer) {
    ImGui::TextUnformatted("File name:");
    ImGui::SameLine();
    ImGui::SetNextItemWidth(ImGui::GetContentRegionAvail().x * 0.55F);
    // The focus request applies to the next widget, so it has to come before the input field.
    if (focusName_) {
        ImGui::SetKeyboardFocusHere();
        focusName_ = false;
    }
    if (ImGui::InputText("##name", name_.data(), name_.size(),
                         ImGuiInputTextFlags_EnterReturnsTrue)) {
        answer = accept();
        // A name that was refused stays in the field, ready to be corrected.
        focusName_ = !answer.has_value();
    }
}

void ImGuiFileBrowser::drawFilterChoice() {
    ImGui::SetNextItemWidth(ImGui::GetContentRegionAvail().x);
    const std::string current = filter_ < request_.filters.size() ? request_.filters[filter_].name
                                                                  : std::string("All Files");
    if (!ImGui::BeginCombo("##filter", displayText(current).c_str())) {
        return;
    }
    for (std::size_t i = 0; i < request_.filters.size(); ++i) {
        const std::string label = displayText(request_.filters[i].name) + "##f" + std::to_string(i);
        if (ImGui::Selectable(label.c_str(), i == filter_)) {
            filter_ = i;
            refresh();
        }
    }
    ImGui::EndCombo();
}

void ImGuiFileBrowser::drawButtons(std::optional<OpenFileAnswer>& answer) {
    // Two buttons of 80 pixels plus the gap between them; with a gap of 8 the row starts 168
    // pixels from the right edge.
    const float buttons = 80.0F * 2 + ImGui::GetStyle().ItemSpacing.x;
    ImGui::SetCursorPosX(ImGui::GetWindowContentRegionMax().x - buttons);
    if (ImGui::Button(request_.save ? "Save" : "Open", ImVec2(80, 0))) {
        answer = accept();
    }
    ImGui::SameLine();
    if (ImGui::Button("Cancel", ImVec2(80, 0)) ||
        ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Escape), false)) {
        // The buttons are drawn last, so cancelling replaces an answer set earlier in the same
        // frame.
        answer = OpenFileAnswer{OpenFileOutcome::cancelled, {}};
    }
}

std::optional<OpenFileAnswer> ImGuiFileBrowser::draw() {
    const std::string id =
        (request_.title.empty() ? std::string("Open") : request_.title) + "##openfile";
    // Never reset, so a browser whose popup has closed does not open it again.
    if (!opened_) {
        ImGui::OpenPopup(id.c_str());
        opened_ = true;
    }
    const ImVec2 view = ImGui::GetMainViewport()->Size;
    ImGui::SetNextWindowPos(ImGui::GetMainViewport()->GetCenter(), ImGuiCond_Always,
                            ImVec2(0.5F, 0.5F));
    // Stays within a small window: a view of 640 by 400 gives a box of 620 by 360.
    ImGui::SetNextWindowSize(
        ImVec2(std::min(620.0F, view.x - 20.0F), std::min(400.0F, view.y - 40.0F)));
    bool open = true;
    std::optional<OpenFileAnswer> answer;
    const ImGuiWindowFlags flags = ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove |
                                   ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoCollapse;
    if (ImGui::BeginPopupModal(id.c_str(), &open, flags)) {
        if (ImGui::Button("Up") && folder_ != "/") {
            enter(fs::path(folder_).parent_path().string());
        }
        ImGui::SameLine();
        ImGui::TextUnformatted(("Look in: " + displayText(folder_)).c_str());
        drawEntries(answer);
        drawNameField(answer);
        ImGui::SameLine();
        drawFilterChoice();
        if (!note_.empty()) {
            ImGui::TextColored(ImVec4(1.0F, 0.45F, 0.35F, 1.0F), "%s", note_.c_str());
        }
        drawButtons(answer);
        // The popup can only be closed from between its begin and end calls.
        if (answer) {
            ImGui::CloseCurrentPopup();
        }
        ImGui::EndPopup();
    }
    // The close box makes ImGui clear open and skip the contents, so the cancellation is reported
    // here.
    if (!open && !answer) {
        answer = OpenFileAnswer{OpenFileOutcome::cancelled, {}};
    }
    return answer;
}

}  // namespace platform
