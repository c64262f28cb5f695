#include "client/shell/ShellCommands.hpp"

#include <utility>

#include "client/services/AdsManager.hpp"
#include "client/shell/GameMaster.hpp"

namespace Velmora::ShellCommands {
namespace {

std::string Video(const std::vector<std::string>& words, Print print)
{
    if (words.size() != 2)
        return "usage: video PLACEMENT";
    AdsManager* ads = GameMaster::AdsManager();
    if (!ads)
        return "no ads manager is running";
    const std::string placement = words[1];
    ads->ShowRewardedVideo(
        [placement, print = std::move(print)](bool rewarded) {
            if (print)
                print("video " + placement + (rewarded ? " true" : " false"));
        },
        placement);
    return std::string();
}

} // namespace

std::optional<std::string> Execute(const std::vector<std::string>& words, Print print)
{
    if (words.empty())
        return std::nullopt;
    if (words[0] == "video")
        return Video(words, std::move(print));
    return std::nullopt;
}

} // namespace Velmora::ShellCommands
