#include "panels/viewer_overlay.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <string>
#include <vector>

#include "render/color_bar.h"
#include "render/legend_lines.h"

namespace velmora {

namespace {

constexpr float kStrip = 19.F;

// Frames of Dear ImGui with its default font and no renderer: the layout the viewer's overlay
// makes in a window of the given size.
class overlayFrames {
public:
    overlayFrames(float width, float height) {
        ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        io.DisplaySize = ImVec2(width, height);
        io.DeltaTime = 1.F / 60.F;
        io.IniFilename = nullptr;
        unsigned char* pixels = nullptr;
        int w = 0, h = 0;
        io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
    }
    ~overlayFrames() { ImGui::DestroyContext(); }
    overlayFrames(const overlayFrames&) = delete;
    overlayFrames& operator=(const overlayFrames&) = delete;

    // Auto-sized windows take their size on the frames after they appear.
    void draw(viewerOverlay& overlay) {
        for (int frame = 0; frame < 3; ++frame) {
            ImGui::NewFrame();
            drawViewerOverlay(overlay, kStrip);
            ImGui::Render();
        }
    }
};

const overlayBox* find(const viewerOverlay& overlay, const std::string& what) {
    for (const overlayBox& box : overlay.boxes)
        if (box.what == what)
            return &box;
    return nullptr;
}

// Whatever the notice says and whatever the window's size down to 400 x 300, every text and
// button of the status line, the notice and the report lies inside the window below the menu
// strip; the notice's text never runs under its buttons, the notice starts below the status
// line, and the status line ends above the colour bar's texts.
TEST(ViewerOverlay, EveryTextAndButtonFitsTheWindow) {
    const std::vector<std::string> status = {"1 mesh",        "123456 vertices", "246912 faces",
                                             "vertex 123455", "K -0.0001234",    "H 0.5678",
                                             "k1 -12.34",     "k2 1.234e-05"};
    const struct {
        const char* name;
        std::string notice;
        std::string report;
    } notices[] = {
        {"fit", "Fitted to the view (R: default view)",
         "The model was fitted to the view: at the default camera the model would cover 0.0104 "
         "% of the view's height. R goes back to the default view.\n"},
        {"bad header",
         "/tmp/velmora-test-4f2a91/models/bad.ply: PLY header, line 3: element vertex ban: the "
         "count is not a number",
         "/tmp/velmora-test-4f2a91/models/bad.ply: PLY header, line 3: element vertex ban: the "
         "count is not a number\n"},
        {"one long word", "/tmp/" + std::string(120, 'x') + ".obj: cannot be read", ""},
    };
    for (const auto& [width, height] :
         {std::pair{400.F, 300.F}, std::pair{500.F, 400.F}, std::pair{800.F, 600.F}}) {
        for (const auto& n : notices) {
            SCOPED_TRACE(testing::Message() << width << " x " << height << ", " << n.name);
            overlayFrames frames(width, height);
            viewerOverlay overlay;
            overlay.status = status;
            overlay.notice = n.notice;
            overlay.report = n.report;
            overlay.reportOpen = !n.report.empty();
            frames.draw(overlay);

            const std::vector<std::string> expected =
                n.report.empty()
                    ? std::vector<std::string>{"status", "notice", "close"}
                    : std::vector<std::string>{"status", "notice", "Details", "close", "report"};
            for (const std::string& what : expected)
                EXPECT_NE(find(overlay, what), nullptr) << what;
            for (const overlayBox& box : overlay.boxes) {
                SCOPED_TRACE(box.what);
                EXPECT_GE(box.left, 0.F);
                EXPECT_GE(box.top, kStrip);
                EXPECT_LE(box.right, width);
                EXPECT_LE(box.bottom, height);
                EXPECT_GT(box.right - box.left, 4.F);
            }
            const overlayBox* text = find(overlay, "notice");
            const overlayBox* close = find(overlay, "close");
            const overlayBox* details = find(overlay, "Details");
            ASSERT_TRUE(text != nullptr && close != nullptr);
            const overlayBox& firstButton = details != nullptr ? *details : *close;
            EXPECT_LE(text->right, firstButton.left);
            EXPECT_LT(firstButton.top, text->top + 10.F);
            EXPECT_GE(text->top, find(overlay, "status")->bottom);
            // The status line ends above the colour bar's title and radius lines.
            const colorBarLayout bar =
                colorBarLayoutFor(static_cast<int>(width), static_cast<int>(height - kStrip));
            ASSERT_TRUE(bar.visible);
            const int barTextTop = bar.bottom + bar.height + 12 + 16 + kLegendAscent;
            EXPECT_LE(find(overlay, "status")->bottom, height - static_cast<float>(barTextTop));
            EXPECT_GE(overlay.linesBottom, text->bottom);
        }
    }
}

}  // namespace

}  // namespace velmora
