// Loading a model file into the viewer: reading it off the GUI thread, replacing the model
// shown only by one that was read completely, and the notice, Details and recent files a load
// leaves.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <new>
#include <sstream>

#include "app/mesh_application.h"
#include "app/mesh_view_window.h"
#include "app/model_contents.h"
#include "io/load_failure.h"
#include "io/report_text.h"
#include "view/view_commands.h"

namespace velmora {

namespace {

// What the default camera would have shown of a model that the load fitted, in words that hold
// for any size: a model around the eye has no share of the height, and a tiny one no useful
// number of digits.
std::string coverageWords(double coverage) {
    const double percent = coverage * 100.0;
    if (!std::isfinite(percent)) {
        return "at the default camera the eye would be within the model's bounds";
    }
    char text[120];
    if (percent < 0.01) {
        std::snprintf(text, sizeof text,
                      "at the default camera the model would cover less than 0.01 %% of the "
                      "view's height");
    } else if (percent < 1000.0) {
        std::snprintf(text, sizeof text,
                      "at the default camera the model would cover %.3g %% of the view's height",
                      percent);
    } else {
        std::snprintf(text, sizeof text,
                      "at the default camera the model would be %.0f times the view's height",
                      coverage);
    }
    return text;
}

struct loadNotice {
    std::string notice;
    // Details: only when there is more to say than the notice.
    std::string report;
};

// What a load tells in the notice line and behind Details.
struct loadOutcome {
    const loadReport& report;
    const std::string& loadError;
    // Why the model read could not be drawn; empty when it was.
    const std::string& oversize;
    std::size_t cloudPoints = 0;
    bool unloadedFirst = false;
};

loadNotice describeLoad(const std::string& path, const loadOutcome& load) {
    const loadReport& report = load.report;
    // Details: the reader's full report of what it skipped, or the whole reason a file could
    // not be read (the notice may be cut short).
    const std::string skipped = reportSummary(report);
    std::ostringstream details;
    if (!load.loadError.empty() && !report.cancelled && load.cloudPoints == 0) {
        details << load.loadError << "\n";
    } else if (!skipped.empty()) {
        printReport(details, report);
    }
    loadNotice told;
    // A model that could not be drawn is gone: what its reader skipped no longer matters.
    told.report = load.oversize.empty() ? details.str() : std::string();
    if (!load.oversize.empty()) {
        told.notice = load.oversize;
    } else if (report.cancelled) {
        told.notice = "loading cancelled";
    } else if (load.cloudPoints > 0) {
        told.notice = "point cloud: " + std::to_string(load.cloudPoints) + " points, no curvature";
    } else if (!load.loadError.empty()) {
        told.notice = load.loadError;
    } else if (!skipped.empty()) {
        told.notice = path + ": " + skipped;
    }
    if (load.unloadedFirst) {
        const std::string why =
            "not enough memory to keep the model shown while loading: it "
            "was unloaded first";
        told.notice = told.notice.empty() ? why : told.notice + "; " + why;
    }
    return told;
}

}  // namespace

std::unique_ptr<meshModel> meshApplication::readModelFile(const std::string& path,
                                                          loadReport* report,
                                                          const loadOptions& options) {
    return loadModel(path, report, options);
}

void meshApplication::unloadModel() {
    // The view must not refer to the old model once it is gone.
    if (meshViewWindow* view = meshView()) {
        view->model = nullptr;
        showModel(*view, nullptr);
    }
    model.reset();
}

bool meshApplication::readNewModel(const std::string& path, std::unique_ptr<meshModel>& loaded,
                                   loadReport& report) {
    loadOptions options;
    options.weld = weldVertices;
    const auto read = [&] {
        runTask("Loading " + path, true, [&] { loaded = readModelFile(path, &report, options); });
    };
    read();
    if (model == nullptr || loaded == nullptr || !report.outOfMemory) {
        return false;
    }
    // The held model and the new one do not fit together: the held one goes first.
    loaded.reset();
    report = loadReport{};
    unloadModel();
    read();
    return true;
}

void meshApplication::loadModelFile(const std::string& path, bool keepView) {
    // Whichever way the load ends, the menu shows the flags it left.
    struct checksAtEnd {
        meshApplication& app;
        ~checksAtEnd() { app.showChecks(); }
    } checks{*this};
    meshViewWindow* view = meshView();
    // What Reload keeps of the view, taken while the old model is still shown.
    std::optional<viewSettings> kept;
    if (keepView && view != nullptr) {
        kept = keepViewSettings(*view);
    }
    loadReport report;
    std::unique_ptr<meshModel> loaded;
    const bool unloadedFirst = readNewModel(path, loaded, report);
    // Said where velmora-cli says it, in its words, and in the notice line.
    lastLoadError = velmora::loadFailure(path, loaded.get(), report, true);
    if (!lastLoadError.empty()) {
        std::fprintf(stderr, "velmora: %s\n", lastLoadError.c_str());
        std::fflush(stderr);
    }
    // Only a file that was read completely and holds something to draw (faces, or at least
    // points) replaces the model shown and enters the recent files.
    const bool complete = loaded != nullptr && report.opened && !report.outOfMemory &&
                          !report.cancelled && report.formatError.empty() && hasVertices(*loaded);
    noteInRecentFiles(path, report, complete && !loaded->sourcePath.empty());
    if (complete) {
        unloadModel();
        model = std::move(loaded);
    } else {
        loaded.reset();
    }
    if (view == nullptr) {
        return;
    }
    const std::string oversize = complete ? showLoadedModel(*view, path) : std::string();
    // A file of vertices without faces is shown as its points; it has no curvature to compute.
    const std::size_t cloudPoints = complete && model != nullptr ? pointCloudSize(*model) : 0;
    const loadNotice told =
        describeLoad(path, {report, lastLoadError, oversize, cloudPoints, unloadedFirst});
    viewerOverlay& overlay = view->overlay;
    overlay.notice = told.notice;
    overlay.report = told.report;
    overlay.reportOpen = false;
    if (!complete) {
        if (model != nullptr && !model->sourcePath.empty()) {
            overlay.notice +=
                "; still showing " + std::filesystem::path(model->sourcePath).filename().string();
        }
        return;
    }
    if (model == nullptr) {
        return;
    }
    if (kept) {
        try {
            restoreViewSettings(*view, *kept,
                                [this](meshModel& m) { computeCurvaturesAtChosenScale(m); });
        } catch (const std::bad_alloc&) {
            outOfMemory("Reload", true, true);
        }
        return;
    }
    double coverage = 0.0;
    if (frameLoadedModel(*view, fitOnLoad, &coverage) && !fitOnLoad) {
        // Short enough for the smallest window; Details tells why and how to go back.
        const std::string text = "Fitted to the view (R: default view)";
        overlay.notice = overlay.notice.empty() ? text : overlay.notice + "; " + text;
        overlay.report += "The model was fitted to the view: " + coverageWords(coverage) +
                          ". R goes back to the default view.\n";
    }
}

void meshApplication::noteInRecentFiles(const std::string& path, const loadReport& report,
                                        bool added) {
    if (added) {
        recent.add(path);
        showRecentFiles();
    } else if (!report.opened && !report.cancelled) {
        // A recent file that has gone away leaves the list.
        recent.remove(path);
        showRecentFiles();
    }
}

std::string meshApplication::showLoadedModel(meshViewWindow& view, const std::string& path) {
    try {
        showModel(view, model.get());
    } catch (const std::bad_alloc&) {
        // A model that cannot be drawn is not kept: its part-built primitives go with it.
        unloadModel();
        const std::string why = "out of memory building the view of " + path + ": no model loaded";
        std::fprintf(stderr, "velmora: %s\n", why.c_str());
        return why;
    }
    return "";
}

}  // namespace velmora
