// Several model files in one velmora-cli call: output paths named per file, and a progress
// line for the slow steps.
//
// outputPathFor replaces every "{stem}" in `pattern` by the model file's name without its
// directory and last extension ("out/{stem}.png" and "a/torus.obj" give "out/torus.png").
// checkOutputPattern says (one line) why a pattern cannot serve `fileCount` files: with more
// than one file it must hold "{stem}", or every file would overwrite the same output.
//
// progressLine prints "velmora-cli: <step> <file>..." on stderr before a step and clears it
// after, only when stderr is a terminal; elsewhere it prints nothing. A step that ends in
// well under a second is cleared before anyone reads it.
#pragma once

#include <cstddef>
#include <string>

std::string outputPathFor(const std::string& pattern, const std::string& modelPath);
std::string checkOutputPattern(const std::string& pattern, std::size_t fileCount);

class progressLine {
public:
    progressLine();
    ~progressLine();
    progressLine(const progressLine&) = delete;
    progressLine& operator=(const progressLine&) = delete;

    void step(const std::string& what, const std::string& file);
    void clear();

private:
    bool terminal_ = false;
    std::size_t shown_ = 0;
};
