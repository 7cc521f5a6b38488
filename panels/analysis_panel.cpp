/*
 * Draws one docked window per frame, placed between the given top and the legend and filled with
 * the curvature scale row, the map's controls and histogram, and the picked vertex's numbers. The
 * map controls write their settings into view.scalarMap; the shown range and the histogram are
 * read from view.scalarMapping instead. Changes that make colours run through changeMap, which
 * catches a failed allocation. The quantity is handled before the range, so a map turned off in
 * this frame shows no range controls or histogram.
 */
#include "panels/analysis_panel.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <new>
#include <string>
#include <string_view>

#include "mesh/curvature.h"
#include "mesh/shape_quantities.h"
#include "panels/curvature_scale_row.h"
#include "render/color_bar.h"
#include "render/legend_lines.h"
#include "render/scalar_color_map.h"
#include "view/vertex_picking.h"

namespace velmora {

namespace {

// Room kept right of the panel for the colour bar, its labels and its right-aligned title.
constexpr int kRightRoom = 170;
constexpr int kMaxWidth = 320;
// Between the panel's bottom edge and the legend lines' top.
constexpr float kLegendGap = 4.f;

// Set when memory ran out making the map's colours; shown until the next change.
bool mapOutOfMemory = false;

// A change of the map from inside the panel's window: running out of memory turns the map off
// and is said in the panel, instead of the exception leaving the GUI's frame half built.
void changeMap(meshDrawState& view, const std::function<void()>& change) {
    // Cleared first, so that a change which succeeds removes the message of an earlier failure.
    mapOutOfMemory = false;
    try {
        change();
    } catch (const std::bad_alloc&) {
        // The colouring is reset only if the map is the active one, so another colour mode stays
        // as it was.
        if (view.showScalarMap())
            view.colors = colorMode::none;
        mapOutOfMemory = true;
    }
}

// Entry 0 of the combo is "(none)" and entry n stands for kAllVertexQuantities[n - 1]; while no
// map is shown the combo stands at 0.
void quantityChoice(meshDrawState& view) {
    // The enum value plus one serves as the entry, so the order of kAllVertexQuantities must match
    // the enum's values counted from 0. Otherwise the combo would name a different quantity from
    // the one shown.
    int current = view.showScalarMap() ? static_cast<int>(view.scalarMap.quantity) + 1 : 0;
    // ImGui reads the entries from one string with a zero after each and an empty entry at the
    // end; c_str() supplies that last zero.
    std::string items = "(none)";
    items += '\0';
    for (const vertexQuantity q : kAllVertexQuantities) {
        items += quantityName(q);
        items += '\0';
    }
    if (!ImGui::Combo("Quantity", &current, items.c_str()))
        return;
    if (current == 0) {
        if (view.showScalarMap())
            view.colors = colorMode::none;
        return;
    }
    changeMap(view, [&] { toggleScalarMap(view, kAllVertexQuantities[current - 1]); });
}

// Returns true when the settings changed.
bool rangeControls(meshDrawState& view) {
    scalarMapSettings& s = view.scalarMap;
    bool changed = false;
    int scale = s.scale == colorScale::coolWarm ? 0 : 1;
    if (ImGui::Combo("Colour scale", &scale, "cool-warm (diverging)\0viridis (sequential)\0")) {
        s.scale = scale == 0 ? colorScale::coolWarm : colorScale::viridis;
        changed = true;
    }
    // A copy for the widget to edit, holding the ends in use, automatic or manual, so that a drag
    // starts from what is on screen.
    double range[2] = {view.scalarMapping.range.lo, view.scalarMapping.range.hi};
    const double width = range[1] - range[0];
    // Half a percent of the width per pixel: a range of -1 to 1 moves by 0.01. A range without
    // width gives no step of its own and uses 0.001.
    const float speed = static_cast<float>(width > 0.0 ? width * 0.005 : 1e-3);
    const bool rangeChanged = ImGui::DragScalarN("Range", ImGuiDataType_Double, range, 2, speed,
                                                 nullptr, nullptr, "%.4g");
    if (ImGui::IsItemHovered())
        ImGui::SetTooltip("Drag, or Ctrl+click to type a value");
    bool symmetric = s.symmetric;
    if (ImGui::Checkbox("Symmetric about 0", &symmetric)) {
        s.symmetric = symmetric;
        // A manual range is widened to its larger magnitude: -1 to 3 becomes -3 to 3. While the
        // range is automatic, manualRange is left alone.
        if (!s.autoRange && symmetric) {
            const double m = std::max(std::fabs(s.manualRange.lo), std::fabs(s.manualRange.hi));
            s.manualRange = {-m, m};
        }
        changed = true;
    }
    // An edit that leaves an end infinite or NaN is dropped, and the range settings stay as they
    // were.
    if (rangeChanged && std::isfinite(range[0]) && std::isfinite(range[1])) {
        // With the symmetric option on and -2 to 2 shown, moving lo to -3 gives -3 to 3. Moving lo
        // to 1 gives 1 to -1, which the swap below turns into -1 to 1. If lo did not move, hi
        // leads.
        double lo = range[0], hi = range[1];
        // Symmetric: the end that moved sets the other.
        if (s.symmetric && lo != view.scalarMapping.range.lo)
            hi = -lo;
        else if (s.symmetric)
            lo = -hi;
        if (lo > hi)
            std::swap(lo, hi);
        // An edited range counts as manual from here on, which also enables the reset button below
        // in the same frame.
        s.autoRange = false;
        s.manualRange = {lo, hi};
        changed = true;
    }
    ImGui::SameLine();
    ImGui::BeginDisabled(s.autoRange);
    if (ImGui::Button("Reset to robust")) {
        s.autoRange = true;
        changed = true;
    }
    ImGui::EndDisabled();
    if (ImGui::IsItemHovered())
        ImGui::SetTooltip("The 2nd to 98th percentile of the finite values");
    bool boundary = s.includeBoundary;
    if (ImGui::Checkbox("Boundary vertices", &boundary)) {
        s.includeBoundary = boundary;
        changed = true;
    }
    ImGui::SameLine();
    // Left out of the return value: it sets a display flag and does not touch the map's settings,
    // so nothing has to be recoloured.
    ImGui::Checkbox("Colour bar", &view.showColorBar);
    return changed;
}

// The 64 bins with the counts below and above the range as one bar each at the ends; the
// range's ends are the two yellow lines between them and the bins.
void histogram(const meshDrawState& view) {
    const valueHistogram& h = view.scalarMapping.histogram;
    constexpr int kBars = static_cast<int>(valueHistogram::kBins) + 2;
    float bars[kBars];
    // Element 0 takes the count below the range, bin i goes to element i + 1, and the last element
    // takes the count above.
    bars[0] = static_cast<float>(h.below);
    for (std::size_t i = 0; i < valueHistogram::kBins; ++i)
        bars[i + 1] = static_cast<float>(h.bins[i]);
    bars[kBars - 1] = static_cast<float>(h.above);
    // The scale starts at 0 so that the bars compare as counts; FLT_MAX lets ImGui take the top
    // from the largest bar.
    ImGui::PlotHistogram("##histogram", bars, kBars, 0, nullptr, 0.f, FLT_MAX,
                         ImVec2(ImGui::GetContentRegionAvail().x, 56.f));
    // The plot draws its bars inside the frame padding, so the lines are placed in the same inner
    // rectangle. With 66 bars over 330 pixels a bar is 5 wide, and the lines stand 5 pixels in
    // from either side.
    const ImVec2 pad = ImGui::GetStyle().FramePadding;
    const ImVec2 a(ImGui::GetItemRectMin().x + pad.x, ImGui::GetItemRectMin().y + pad.y);
    const ImVec2 b(ImGui::GetItemRectMax().x - pad.x, ImGui::GetItemRectMax().y - pad.y);
    const float bar = (b.x - a.x) / static_cast<float>(kBars);
    ImDrawList* list = ImGui::GetWindowDrawList();
    for (const float x : {a.x + bar, b.x - bar})
        list->AddLine(ImVec2(x, a.y), ImVec2(x, b.y), IM_COL32(255, 220, 0, 255), 2.f);
    ImGui::TextWrapped("%s to %s: below %zu, above %zu, not finite %zu",
                       colorBarLabel(view.scalarMapping.range.lo).c_str(),
                       colorBarLabel(view.scalarMapping.range.hi).c_str(), h.below, h.above,
                       h.nonFinite);
    ImGui::TextWrapped("%zu boundary vertices left out", view.scalarMapping.leftOut);
}

// Shows as much as is known: a hint when nothing is picked, the identity and position once a
// vertex is, and the curvature values only when they have been computed.
void pickedVertexRows(const meshViewState& view) {
    const meshVertex* v = pickedVertexRecord(view);
    if (v == nullptr) {
        ImGui::TextDisabled("Ctrl+click the model to pick a vertex");
        return;
    }
    ImGui::Text("mesh %zu, vertex %llu%s", view.picked.mesh, static_cast<unsigned long long>(v->id),
                v->boundary ? " (boundary)" : "");
    // The coordinates are read from indices 1 to 3, not 0 to 2.
    ImGui::Text("position %.6g, %.6g, %.6g", v->position[1], v->position[2], v->position[3]);
    if (!view.model->curvaturesComputed) {
        ImGui::TextDisabled("no curvatures yet");
        return;
    }
    // The records hold the fitted family when there are fits: the one-ring one is recomputed
    // for this vertex alone.
    const bool fitted = !view.fits.empty();
    // A separate value, so the recomputed estimate leaves the record untouched; without fits the
    // record itself is the one-ring result.
    const meshVertex oneRing = fitted ? oneRingCurvatureOf(*v) : *v;
    // The derived quantities are made from k1 and k2 of each family by the same function, so the
    // two columns can be compared.
    const shapeQuantities q = computeShapeQuantities(v->k1, v->k2);
    const shapeQuantities q1 = computeShapeQuantities(oneRing.k1, oneRing.k2);
    const struct {
        const char* name;
        double oneRing;
        double record;  // fitted when there are fits
    } rows[] = {{"K", oneRing.gaussCurvature, v->gaussCurvature},
                {"H", oneRing.meanCurvature, v->meanCurvature},
                {"k1", oneRing.k1, v->k1},
                {"k2", oneRing.k2, v->k2},
                {"kmax", q1.kmax, q.kmax},
                {"kmin", q1.kmin, q.kmin},
                {"S", q1.shapeIndex, q.shapeIndex},
                {"C", q1.curvedness, q.curvedness}};
    const struct {
        const char* name;
        double value;
    } shared[] = {{"mixed area", v->mixedArea}, {"angle sum", v->angleSum}};
    if (fitted) {
        // One quantity a row: one-ring, fitted.
        if (ImGui::BeginTable("picked", 3, ImGuiTableFlags_RowBg)) {
            ImGui::TableSetupColumn("");
            ImGui::TableSetupColumn("one-ring");
            ImGui::TableSetupColumn("fitted");
            ImGui::TableHeadersRow();
            for (const auto& r : rows) {
                ImGui::TableNextColumn();
                ImGui::TextUnformatted(r.name);
                ImGui::TableNextColumn();
                ImGui::Text("%.5g", r.oneRing);
                ImGui::TableNextColumn();
                ImGui::Text("%.5g", r.record);
            }
            ImGui::EndTable();
        }
    }
    // Two name-value pairs a row, so that the panel needs no scrolling in a small window.
    if (ImGui::BeginTable("picked values", 4, ImGuiTableFlags_RowBg)) {
        // Without fits the eight quantities fill four rows of two pairs here. With fits they
        // already stand in the table above, and this one holds just the shared values and the
        // boundary flag.
        if (!fitted) {
            for (const auto& r : rows) {
                ImGui::TableNextColumn();
                ImGui::TextUnformatted(r.name);
                ImGui::TableNextColumn();
                ImGui::Text("%.5g", r.record);
            }
        }
        for (const auto& r : shared) {
            ImGui::TableNextColumn();
            ImGui::TextUnformatted(r.name);
            ImGui::TableNextColumn();
            ImGui::Text("%.5g", r.value);
        }
        ImGui::TableNextColumn();
        ImGui::TextUnformatted("boundary");
        ImGui::TableNextColumn();
        ImGui::TextUnformatted(v->boundary ? "yes" : "no");
        ImGui::EndTable();
    }
}

}  // namespace

// A view 800 wide gives the full 320, one 400 wide gives 230, and one of 170 or less gives 0.
int analysisPanelWidth(int viewWidth) {
    return std::clamp(viewWidth - kRightRoom, 0, kMaxWidth);
}

// `collapsed` keeps its last value while the panel is closed, since the function returns before
// asking ImGui for it.
void drawAnalysisPanel(meshViewState& view, bool& open, bool& collapsed, float top) {
    if (!open)
        return;
    const ImVec2 display = ImGui::GetIO().DisplaySize;
    const int viewWidth = static_cast<int>(display.x);
    const base_opengl::gl_font* font = view.scene ? view.scene->font.get() : nullptr;
    // The legend lines are laid out with the widths of the scene's font; without a font, 8 pixels
    // a character are assumed.
    const auto measure = [font](std::string_view text) {
        return font != nullptr ? font->textWidth(text) : 8 * static_cast<int>(text.size());
    };
    const float legend = static_cast<float>(legendTop(legendLines(view, viewWidth, measure)));
    // legendTop is used as a height above the view's bottom edge: a view 600 high with a legend of
    // 60 gives 536, and a top of 40 then leaves 496 for the panel.
    const float bottom = display.y - legend - kLegendGap;
    ImGui::SetNextWindowPos(ImVec2(0.f, top), ImGuiCond_Always);
    ImGui::SetNextWindowSize(
        ImVec2(static_cast<float>(analysisPanelWidth(viewWidth)), std::max(0.f, bottom - top)),
        ImGuiCond_Always);
    const bool expanded =
        ImGui::Begin("Analysis", &open,
                     ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoResize |
                         ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoBringToFrontOnFocus);
    // Asked between Begin and End, as it refers to the current window, and before the early
    // return, so that folding the panel is reported too.
    collapsed = ImGui::IsWindowCollapsed();
    // ImGui needs the matching End even when Begin returns false.
    if (!expanded) {
        ImGui::End();
        return;
    }
    // The controls take what their labels leave, so that a narrow panel cuts none of them.
    ImGui::PushItemWidth(
        -(ImGui::CalcTextSize("Colour scale").x + ImGui::GetStyle().ItemInnerSpacing.x));
    if (view.model == nullptr) {
        ImGui::TextDisabled("No model loaded");
    } else if (!view.model->curvaturesComputed) {
        // The scale can be chosen before: Mesh Curvatures computes at it.
        drawCurvatureScaleRow(view);
        ImGui::Separator();
        ImGui::TextWrapped("Compute the curvatures first: Calculate > Mesh Curvatures.");
    } else {
        drawCurvatureScaleRow(view);
        ImGui::Separator();
        quantityChoice(view);
        // Tested outside the map's own block: a failure turns the map off, and the message would
        // vanish together with its controls.
        if (mapOutOfMemory)
            ImGui::TextColored(ImVec4(1.f, 0.85f, 0.35f, 1.f), "out of memory making the map");
        if (view.showScalarMap()) {
            // The range controls run to their end before the map is applied, so several changed
            // settings cost one recolouring.
            if (rangeControls(view))
                changeMap(view, [&] { applyScalarMap(view); });
            ImGui::Separator();
            histogram(view);
        }
    }
    ImGui::Separator();
    // Drawn whether or not the curvatures exist, so that a picked vertex's position can be read
    // before they are computed.
    pickedVertexRows(view);
    ImGui::PopItemWidth();
    ImGui::End();
}

}  // namespace velmora
