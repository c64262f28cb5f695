#pragma once
// The queued machine translation of chat messages. No translation service is reachable from this
// build, so requests stay queued; the queue is what the chat screens look at.
#include <string>
#include <vector>

namespace QuorlinLogic {

class AutoTranslation {
public:
    bool IsInitialized() const { return _isInitialized; }
    std::size_t QueuedCount() const { return _queue.size(); }

private:
    std::vector<std::string> _queue;
    bool _isInitialized = true;
};

} // namespace QuorlinLogic
