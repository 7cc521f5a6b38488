/*
 * Draws the row of scale controls and turns a click or a finished slider edit into at most one
 * request per frame. The slider and its texts refer to a single reference mesh, whose range sets
 * the limits. The value under the mouse is kept in static variables between frames, because
 * view.requestedScale is written only at the end of the row.
 */
#include "panels/curvature_scale_row.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "view/curvature_scale_view.h"

namespace velmora {

namespace {

// The radius the slider stands at while nothing is dragged: the one fitted last, else three
// edge lengths.
double restingRadius(const meshViewState& view, std::size_t reference,
                     const radiusSliderRange& range) {
    // With a lowest radius of 0.2 the slider rests at 0.6, unless a fit exists or a scale with its
    // own radius was chosen.
    double r = 3.0 * range.lo;
    if (reference < view.fits.size())
        r = view.fits[reference].radius;
    else if (view.chosenScale.fitted() && view.chosenScale.unit != curvatureScale::kind::automatic)
        r = radiusFor(view.chosenScale, *view.model->meshObjects[reference]);
    return std::clamp(r, range.lo, range.hi);
}

}  // namespace

void drawCurvatureScaleRow(meshViewState& view) {
    if (view.model == nullptr || view.model->meshObjects.empty())
        return;
    const std::size_t reference = referenceMeshOf(*view.model);
    const radiusSliderRange range = radiusSliderRangeOf(*view.model->meshObjects[reference]);
    // A pending request is shown ahead of the scale in use, so the radio buttons follow a click
    // before the new curvatures are there.
    const curvatureScale shown = view.requestedScale ? *view.requestedScale : view.chosenScale;

    int fitted = shown.fitted() ? 1 : 0;
    ImGui::TextUnformatted("Scale");
    ImGui::SameLine();
    const bool toOneRing = ImGui::RadioButton("one-ring", &fitted, 0);
    ImGui::SameLine();
    const bool toFitted = ImGui::RadioButton("fitted", &fitted, 1);
    if (ImGui::IsItemHovered())
        ImGui::SetTooltip("Curvature of a surface fitted to the vertices within the radius");
    ImGui::SameLine();
    const bool toAuto = ImGui::SmallButton("auto");
    if (ImGui::IsItemHovered())
        ImGui::SetTooltip("The radius that weighs the mesh's noise against its curvature");

    // The value a drag has reached lives only while the slider is held.
    static double dragged = 0.0;
    static bool dragging = false;
    // Without a positive, finite lower end the slider is disabled and its radius stays 0, so no
    // fit at a radius is requested.
    const bool usable = range.lo > 0.0 && std::isfinite(range.lo) && std::isfinite(range.hi);
    double radius = dragging ? dragged : (usable ? restingRadius(view, reference, range) : 0.0);
    ImGui::BeginDisabled(!usable);
    ImGui::SliderScalar("Radius", ImGuiDataType_Double, &radius, &range.lo, &range.hi, "%.3g",
                        ImGuiSliderFlags_Logarithmic | ImGuiSliderFlags_NoRoundToFormat |
                            ImGuiSliderFlags_AlwaysClamp);
    // Read right after the slider, since ImGui's item queries refer to the last item. In the frame
    // of the release `dragging` was still true above, so `radius` holds the dragged value that the
    // request needs.
    dragging = ImGui::IsItemActive();
    dragged = radius;
    const bool released = ImGui::IsItemDeactivatedAfterEdit();
    ImGui::EndDisabled();

    if (dragging && usable) {
        ImGui::TextDisabled("r = %s", describeRadius(radius, range.units).c_str());
    } else if (reference < view.fits.size()) {
        ImGui::TextWrapped("%s", describeFit(view.fits[reference]).c_str());
        if (view.model->meshObjects.size() > 1)
            ImGui::TextDisabled("(mesh %zu, the one with most vertices)", reference);
    } else if (shown.fitted() && !view.model->curvaturesComputed) {
        ImGui::TextDisabled("fitted at %s with the next Mesh Curvatures",
                            curvatureScaleText(shown).c_str());
    } else {
        ImGui::TextDisabled("the one-ring estimates of Mesh Curvatures");
    }

    // Clicking the radio button that is already chosen requests nothing. The radius is stored in
    // mean edge lengths: 0.6 with a mean edge of 0.2 requests 3.
    if (toOneRing && shown.fitted())
        view.requestedScale = curvatureScale{};
    else if (toAuto)
        view.requestedScale = curvatureScale{curvatureScale::kind::automatic, 0.0};
    else if ((released || (toFitted && !shown.fitted())) && usable && radius > 0.0)
        view.requestedScale =
            curvatureScale{curvatureScale::kind::edgeLengths, radius / range.units.meanEdge};
}

}  // namespace velmora
