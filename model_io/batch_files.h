// Several model files in one velmora-cli call: output paths named per file, checked before
// any work, and a progress line for the slow steps.
//
// outputPathFor replaces every "{stem}" in `pattern` by the model file's name without its
// directory and last extension ("out/{stem}.png" and "a/torus.obj" give "out/torus.png").
//
// checkOutputPaths looks at every output the batch would write (each pattern for each model
// file; an empty pattern and "-", standard output, write none) and returns one line per
// mistake in the command, empty when there is none:
//   - with several files a pattern without "{stem}": every file would write the same output;
//   - two outputs that are the same file (two files with one stem in different folders, a
//     file named twice, one path for two kinds of output);
//   - an output that is one of the model files: an input is never overwritten.
// Paths are compared after making them absolute and resolving the links of the part that
// exists, and an existing output is also compared with each input by device and inode.
// Callers refuse the whole batch on any mistake, before writing anything: the fix is in the
// command line, not in one file.
//
// checkStandardOutput looks at the outputs that go to standard output ("-") and returns one
// line per mistake: two outputs there at once (they would mix), or, with several files, a
// format that holds one file's output only (PLY, PNG; a CSV can follow another).
//
// prepareOutputFile creates the missing folders of `path`; "" or why it could not.
//
// progressLine prints "velmora-cli: <step> <file>..." on stderr before a step and clears it
// after, only when stderr is a terminal; elsewhere it prints nothing. A step that ends in
// well under a second is cleared before anyone reads it.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace velmora {

std::string outputPathFor(const std::string& pattern, const std::string& modelPath);
std::vector<std::string> checkOutputPaths(const std::vector<std::string>& patterns,
                                          const std::vector<std::string>& modelPaths);

// One output option as given: its name ("--ply"), its pattern ("" when not given) and whether
// the outputs of several files can follow one another on one stream.
struct outputOption {
    std::string name;
    std::string pattern;
    bool holdsSeveral = false;
};
std::vector<std::string> checkStandardOutput(const std::vector<outputOption>& outputs,
                                             std::size_t modelCount);
std::string prepareOutputFile(const std::string& path);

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

}  // namespace velmora
