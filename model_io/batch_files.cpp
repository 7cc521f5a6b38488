/*
 * Turns output patterns into paths, finds clashes among them before work starts, and shows a
 * progress line on stderr. checkOutputPaths expands each pattern with outputPathFor and compares
 * the results through normalised path keys, while checkStandardOutput handles the "-" patterns
 * that the former skips. Both collect mistakes as text and leave the decision to the caller.
 */
#include "model_io/batch_files.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "model_io/terminal_text.h"

namespace velmora {

std::string outputPathFor(const std::string& pattern, const std::string& modelPath) {
    const std::string stem = std::filesystem::path(modelPath).stem().string();
    std::string result;
    const std::string key = "{stem}";
    std::size_t from = 0;
    // The search moves through the pattern, not the result, so a stem that itself contains
    // "{stem}" is not expanded again. "{stem}/{stem}.ply" with "a/torus.obj" gives
    // "torus/torus.ply".
    for (std::size_t at; (at = pattern.find(key, from)) != std::string::npos;
         from = at + key.size())
        result += pattern.substr(from, at - from) + stem;
    return result + pattern.substr(from);
}

namespace {

namespace fs = std::filesystem;

// The same string for two spellings of one path, as far as the file system can tell.
std::string samePathKey(const std::string& path) {
    std::error_code ec;
    fs::path p = fs::absolute(path, ec);
    if (ec)
        return path;
    // weakly_canonical also accepts a path whose last parts do not exist yet, as is usual for an
    // output. If it fails, the absolute path is still normalised as text.
    const fs::path resolved = fs::weakly_canonical(p, ec);
    return (ec ? p : resolved).lexically_normal().string();
}

bool isSameFile(const std::string& output, const std::string& outputKey, const std::string& input,
                const std::string& inputKey) {
    if (outputKey == inputKey)
        return true;
    std::error_code ec;
    // Catches what keys cannot, such as two hard links to one file. An error, for instance when
    // neither file exists, counts as not the same.
    return fs::equivalent(output, input, ec) && !ec;
}

struct plannedOutput {
    std::string path;
    std::string key;
    std::size_t file;
};

}  // namespace

std::vector<std::string> checkOutputPaths(const std::vector<std::string>& patterns,
                                          const std::vector<std::string>& modelPaths) {
    std::vector<std::string> mistakes;
    // Runs parallel to modelPaths: the same index gives a file's path and its key.
    std::vector<std::string> inputKeys;
    for (const std::string& input : modelPaths)
        inputKeys.push_back(samePathKey(input));
    std::vector<plannedOutput> outputs;
    for (const std::string& pattern : patterns) {
        if (pattern.empty() || pattern == "-")
            continue;
        if (modelPaths.size() > 1 && pattern.find("{stem}") == std::string::npos) {
            // One line for the whole pattern; skipping its expansion avoids a further clash report
            // for each file.
            mistakes.push_back(pattern + ": several files need {stem} in the output path");
            continue;
        }
        for (std::size_t f = 0; f < modelPaths.size(); ++f) {
            const std::string out = outputPathFor(pattern, modelPaths[f]);
            outputs.push_back({out, samePathKey(out), f});
        }
    }
    for (std::size_t k = 0; k < outputs.size(); ++k) {
        const plannedOutput& out = outputs[k];
        for (std::size_t f = 0; f < modelPaths.size(); ++f)
            if (isSameFile(out.path, out.key, modelPaths[f], inputKeys[f])) {
                mistakes.push_back(out.path + ": is the model file " + modelPaths[f] +
                                   "; an input is never overwritten");
                break;
            }
        // Looks only at earlier outputs and stops at the first match, so three outputs with one
        // key give two lines, not three.
        for (std::size_t j = 0; j < k; ++j) {
            if (outputs[j].key != out.key)
                continue;
            const std::string& first = modelPaths[outputs[j].file];
            const std::string& second = modelPaths[out.file];
            // Equal input keys mean that one model is involved, either named twice or sent to one
            // path by two patterns.
            mistakes.push_back(out.path + ": would be written " +
                               (inputKeys[outputs[j].file] == inputKeys[out.file]
                                    ? "twice for " + first
                                    : "for both " + first + " and " + second));
            break;
        }
    }
    return mistakes;
}

std::vector<std::string> checkStandardOutput(const std::vector<outputOption>& outputs,
                                             std::size_t modelCount) {
    std::vector<std::string> mistakes;
    const outputOption* first = nullptr;
    for (const outputOption& output : outputs) {
        if (output.pattern != "-")
            continue;
        // `first` stays at the earliest "-" option, so three of them give two lines, both naming
        // it.
        if (first != nullptr)
            mistakes.push_back(first->name + " - and " + output.name +
                               " - would both write to standard output; give one a file name");
        else
            first = &output;
        // Independent of the clash above: one option can give both lines.
        if (modelCount > 1 && !output.holdsSeveral)
            mistakes.push_back(
                output.name + " -: standard output takes the output of one file, not " +
                std::to_string(modelCount) + "; write them to files named with {stem}");
    }
    return mistakes;
}

std::string prepareOutputFile(const std::string& path) {
    const fs::path folder = fs::path(path).parent_path();
    // A bare file name such as "torus.png" has no parent path, so there is no folder to create.
    if (folder.empty())
        return "";
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec)
        return "cannot create the folder " + folder.string() + ": " + ec.message();
    return "";
}

progressLine::progressLine() : terminal_(isatty(STDERR_FILENO) == 1) {}

progressLine::~progressLine() {
    clear();
}

void progressLine::step(const std::string& what, const std::string& file) {
    if (!terminal_)
        return;
    // The old line goes first, or the new text would be appended to it.
    clear();
    const std::string text = "velmora-cli: " + what + " " + printable(file) + "...";
    std::fputs(text.c_str(), stderr);
    std::fflush(stderr);
    shown_ = text.size();
}

void progressLine::clear() {
    // Makes repeated calls harmless, including the one from the destructor after an explicit
    // clear.
    if (!terminal_ || shown_ == 0)
        return;
    // Returns to the first column and erases to the end of the line, so other output can start
    // there.
    std::fputs("\r\033[K", stderr);
    std::fflush(stderr);
    shown_ = 0;
}

}  // namespace velmora
