// An open-file provider that answers from a script, for tests: each request is recorded and
// takes the next scripted answer; with the script used up it is cancelled.
#pragma once

#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "platform/open_file_dialog.h"

namespace platform {

class ScriptedFileDialog : public OpenFileProvider {
public:
    void choosePath(std::string path) {
        answers_.push_back(OpenFileAnswer{OpenFileOutcome::chosen, std::move(path)});
    }
    void cancel() { answers_.push_back(OpenFileAnswer{OpenFileOutcome::cancelled, {}}); }
    void fail() { answers_.push_back(OpenFileAnswer{OpenFileOutcome::failed, {}}); }

    OpenFileAnswer choose(const OpenFileRequest& request) override {
        requests.push_back(request);
        if (answers_.empty()) {
            return OpenFileAnswer{OpenFileOutcome::cancelled, {}};
        }
        OpenFileAnswer a = std::move(answers_.front());
        answers_.pop_front();
        return a;
    }

    std::vector<OpenFileRequest> requests;

private:
    std::deque<OpenFileAnswer> answers_;
};

}  // namespace platform
