// A prompt hook for tests: records every request and answers from a script.
#pragma once

#include <deque>
#include <functional>
#include <vector>

#include "editor/editor_defs.h"

namespace editor_test {

// A prompt hook that records every request and answers from a script (cmCancel once the script
// is used up). OnRecord, when set, sees each request's info first and may change what it refers to
// (a dialog's record, a file name).
class ScriptedPrompt {
  public:
    explicit ScriptedPrompt(std::deque<uint16_t> replies = {}) : replies_(std::move(replies)) {
        previous_ = EditorPromptHook;
        previousScript_ = current_;
        current_ = this;
        EditorPromptHook = [](uint16_t kind, void* info) -> uint16_t {
            return current_->Answer(kind, info);
        };
    }
    ~ScriptedPrompt() {
        EditorPromptHook = previous_;
        current_ = previousScript_;
    }

    std::vector<uint16_t> kinds;
    std::vector<void*> infos;
    std::function<void(uint16_t kind, void* info)> OnRecord;

  private:
    uint16_t Answer(uint16_t kind, void* info) {
        kinds.push_back(kind);
        infos.push_back(info);
        if (OnRecord) OnRecord(kind, info);
        if (replies_.empty()) return cmCancel;
        uint16_t reply = replies_.front();
        replies_.pop_front();
        return reply;
    }
    std::deque<uint16_t> replies_;
    EditorPromptFunc previous_;
    ScriptedPrompt* previousScript_;
    inline static ScriptedPrompt* current_ = nullptr;
};

}  // namespace editor_test
