/*
 * Names output files after their models and shows a transient progress line on stderr. The line's
 * length doubles as the flag that something is on screen, which makes clearing it repeatedly
 * harmless.
 */
#include "cli/batch_files.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>

std::string outputPathFor(const std::string& pattern, const std::string& modelPath) {
    const std::string stem = std::filesystem::path(modelPath).stem().string();
    std::string result;
    const std::string key = "{stem}";
    std::size_t from = 0;
    // Only the pattern is searched, never the inserted text, so a model whose own name contains
    // "{stem}" cannot cause endless replacement.
    for (std::size_t at; (at = pattern.find(key, from)) != std::string::npos;
         from = at + key.size())
        result += pattern.substr(from, at - from) + stem;
    return result + pattern.substr(from);
}

std::string checkOutputPattern(const std::string& pattern, std::size_t fileCount) {
    if (fileCount > 1 && pattern != "-" && pattern.find("{stem}") == std::string::npos)
        return pattern + ": several files need {stem} in the output path";
    return "";
}

progressLine::progressLine() : terminal_(isatty(STDERR_FILENO) == 1) {}

progressLine::~progressLine() {
    clear();
}

void progressLine::step(const std::string& what, const std::string& file) {
    if (!terminal_)
        return;
    clear();
    const std::string text = "velmora-cli: " + what + " " + file + "...";
    std::fputs(text.c_str(), stderr);
    std::fflush(stderr);
    shown_ = text.size();
}

void progressLine::clear() {
    if (!terminal_ || shown_ == 0)
        return;
    // Returns to the first column and erases to the end of the line, so later output starts clean.
    std::fputs("\r\033[K", stderr);
    std::fflush(stderr);
    shown_ = 0;
}
