/*
 * Signs the player in to a configured game service and reports achievements to it. Bind supplies
 * the configuration and the services; Login asks for the answer, which sets the id and the flag
 * and, on success, reports the achievements of a running game. Each report passes through
 * AchievementsExtensions, which filters out the unclaimed ones, and returns to ReportAchievement.
 */
#include "client/services/GameCenter.hpp"

#include "client/services/Analizer.hpp"
#include "client/services/MainThreadDelivery.hpp"
#include "engine/core/IDevice.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/progression/Achievement.hpp"
#include "logic/progression/AchievementsManager.hpp"
#include "platform/log/LogSink.hpp"

namespace Velmora {

GameCenter& GameCenter::Instance()
{
    static GameCenter instance;
    return instance;
}

void GameCenter::Bind(const ServicesConfig::SignInAnswer& answer, const ServiceAnswers* answers, Analizer* analizer,
    Harrowby::IDevice* device)
{
    // The configuration is copied, but the other three are kept as plain pointers, so they must
    // stay alive until Unbind.
    _answer = answer;
    _answers = answers;
    _analizer = analizer;
    _device = device;
}

void GameCenter::Unbind()
{
    _answers = nullptr;
    _analizer = nullptr;
    _device = nullptr;
    _isLoggedIn = false;
    _id.clear();
    _reported.clear();
}

std::string GameCenter::GetGameCenterId()
{
    // In the editor the device's identifier stands in for the player's, signed in or not.
    if (_device && _device->IsEditor())
        return _device->GetDeviceUniqueIdentifier();
    return IsLoggedIn() ? _id : std::string();
}

void GameCenter::Initialize(std::function<void()> onFinish)
{
    SetupGameService();
    Login(std::move(onFinish));
}

void GameCenter::SetupGameService()
{
    Platform::LogSink::Write(Platform::LogLevel::Info, "Game service set up (debug log off)");
}

void GameCenter::Login(std::function<void()> onFinish)
{
    // Unbound, the sign-in fails within the call itself, and onFinish still runs so that a waiting
    // caller goes on.
    if (!_answers) {
        OnLoggedInCallback(false, "the game service is not available");
        if (onFinish)
            onFinish();
        return;
    }
    struct Answer {
        bool Result = false;
        std::string Id;
        std::string Error;
    };
    const ServicesConfig::SignInAnswer config = _answer;
    _answers->Ask<Answer>(
        [config] {
            if (config.Succeeds)
                return Answer{true, config.Id, {}};
            return Answer{false, {}, "the game service is not available on this machine"};
        },
        [this, onFinish](Answer answer) {
            // The id is stored before the flag is raised, so code that sees IsLoggedIn true finds
            // the id in place.
            _id = answer.Id;
            OnLoggedInCallback(answer.Result, answer.Error);
            if (onFinish)
                onFinish();
        },
        config.Succeeds ? config.DelaySeconds : 0);
}

void GameCenter::OnLoggedInCallback(bool result, const std::string& errorMsg)
{
    // Must precede the reports below: ReportAchievement reads the flag and would have them
    // refused.
    _isLoggedIn = result;
    if (!errorMsg.empty())
        Platform::LogSink::Write(Platform::LogLevel::Warning, errorMsg);
    if (result)
        ReportAllAchievemnts();
}

void GameCenter::ReportAllAchievemnts()
{
    using QuorlinLogic::GameManager;
    if (!GameManager::IsPlaying())
        return;
    for (const auto& achievement : GameManager::Achievements().GetAll()) {
        if (!achievement)
            continue;
        // The name is copied into the callback, which can run after this loop has moved on.
        const std::string name = achievement->GetTranslatedName();
        AchievementsExtensions::Report(*achievement, [name](bool success) {
            if (success)
                Platform::LogSink::Write(Platform::LogLevel::Info, "Achievement: " + name + " report succesful");
        });
    }
}

void GameCenter::ReportAchievement(const std::string& achievementId, std::function<void(bool)> callback)
{
    if (!_answers) {
        if (callback)
            callback(false);
        return;
    }
    // Read at the call and carried along, so a report made before the sign-in is refused even if
    // the sign-in completes before its answer arrives.
    const bool signedIn = IsLoggedIn();
    _answers->Ask<bool>([signedIn] { return signedIn; },
        [this, achievementId, callback](bool accepted) {
            // A set, so reporting the same achievement again leaves one entry.
            if (accepted)
                _reported.insert(achievementId);
            if (callback)
                callback(accepted);
        });
}

void AchievementsExtensions::Report(const QuorlinLogic::Achievement& achievement, std::function<void(bool)> callback)
{
    if (!achievement.IsClaimed()) {
        if (callback)
            callback(false);
        return;
    }
    GameCenter& center = GameCenter::Instance();
    center.ReportAchievement(achievement.AchievementID, std::move(callback));
    // Logged without waiting for the service's answer, so a refused report is logged too. The
    // event takes Id, while the service gets AchievementID.
    if (Analizer* analizer = center.GetAnalizer())
        analizer->LogAchievementUnlocked(achievement.Id);
}

} // namespace Velmora
