#pragma once

namespace Harrowby {

class MemoryManager {
public:
    // Unloads resources nothing references, waits for the end of the frame, then hands freed
    // heap memory back to the system.
    void CleanGarbage();
};

} // namespace Harrowby
