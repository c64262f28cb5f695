#pragma once

namespace Harrowby {

class HarrowbyApplication {
public:
    // Does not end the process: sends the game to the background.
    static void Quit();
};

} // namespace Harrowby
