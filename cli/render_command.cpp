/*
 * Renders each model file with one shared offscreen renderer and writes the picture to a file or
 * to standard output. Output paths are checked and the renderer is created before any model is
 * read, so those failures end the run early. After that a failing file only sets the status to 1
 * and the loop goes on.
 */
#include "cli/render_command.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <utility>

#include "export/png_file.h"
#include "model_io/batch_files.h"
#include "model_io/fit_report.h"
#include "model_io/model_opening.h"
#include "model_io/terminal_text.h"
#include "picture/picture_renderer.h"

namespace velmora {

int runRender(const renderOptions& options, std::ostream& err) {
    std::vector<std::string> mistakes =
        checkStandardOutput({{"--png", options.png, false}}, options.paths.size());
    // Mistakes from both checks are gathered first, so the user sees them together.
    for (std::string& mistake : checkOutputPaths({options.png}, options.paths))
        mistakes.push_back(std::move(mistake));
    for (const std::string& mistake : mistakes)
        err << "velmora-cli: " << printable(mistake) << "\n";
    if (!mistakes.empty())
        return 1;
    std::string why;
    bool tooLarge = false;
    const std::unique_ptr<pictureRenderer> renderer =
        pictureRenderer::create(options.width, options.height, &why, &tooLarge);
    // `tooLarge` separates a size the user can change from a lack of OpenGL.
    if (!renderer && tooLarge) {
        err << "velmora-cli: --size: " << why << "\n";
        return 1;
    }
    if (!renderer) {
        err << "velmora-cli: no OpenGL available for rendering: " << why << "\n";
        return 1;
    }
    int status = 0;
    progressLine progress;
    for (const std::string& path : options.paths) {
        progress.step("reading", path);
        openedModel opened = openModel(path, true, options.weld);
        if (!opened.error.empty()) {
            progress.clear();
            err << "velmora-cli: " << printable(opened.error) << "\n";
            status = 1;
            continue;
        }
        std::vector<fittedMeshReport> fits;
        const std::vector<std::uint8_t> rgb = renderer->draw(
            *opened.model, options, [&](const char* what) { progress.step(what, path); }, &fits);
        // The progress line is removed before anything is written to `err`, so messages do not run
        // into it.
        progress.clear();
        reportFits(path, fits, err);
        std::string out, written;
        if (options.png == "-") {
            out = "standard output";
            written = writePngStream(stdout, renderer->width(), renderer->height(), rgb);
        } else {
            out = outputPathFor(options.png, path);
            // An empty string means the file can be written; otherwise the text is kept as the
            // reason and writing is skipped.
            written = prepareOutputFile(out);
            if (written.empty())
                written = writePngFile(out, renderer->width(), renderer->height(), rgb);
        }
        progress.clear();
        if (!written.empty()) {
            err << "velmora-cli: " << printable(out + ": " + written) << "\n";
            status = 1;
        }
    }
    return status;
}

}  // namespace velmora
