#pragma once
// The packaged resources of the build that runs the tests: <build>/resources, found from the test
// executable in <build>/tests. The game data there is generated from client/gamedata by the
// velmora_resources target, which the logic tests depend on.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>

namespace QuorlinLogic::Testing {

inline std::filesystem::path PackagedResources()
{
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : (executable.parent_path() / ".." / "resources").lexically_normal();
}

// The text of a packaged resource file (a path below <build>/resources); empty when it is missing.
inline std::string ReadPackagedFile(const std::string& relativePath)
{
    std::ifstream file(PackagedResources() / relativePath);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

inline std::string ReadPackagedGameData()
{
    return ReadPackagedFile("player/default_game_data.json");
}

} // namespace QuorlinLogic::Testing
