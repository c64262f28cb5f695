#pragma once
// Sign-in to the platform's game service (QuorlinLogic::ISocial): the player's game-service id and
// the reports of claimed achievements. A process-wide object, made on first use.
//
// On this machine the game service is a stand-in configured by the services file's "SignIn": by
// default the sign-in fails at once; with "Succeeds" it signs in with "Id" after "DelaySeconds" of
// game time. The answer is made on the worker and taken in on the main thread; IsLoggedIn reads an
// atomic flag, so the start-up's wait may poll it from anywhere.
#include <atomic>
#include <functional>
#include <set>
#include <string>

#include "client/services/ServicesConfig.hpp"
#include "logic/core/ISocial.hpp"

namespace Harrowby {
class IDevice;
}

namespace QuorlinLogic {
class Achievement;
}

namespace Velmora {

class Analizer;
class ServiceAnswers;

class GameCenter : public QuorlinLogic::ISocial {
public:
    static GameCenter& Instance();

    // The client's root binds the stand-in to its services; Unbind drops the binding and signs out.
    void Bind(const ServicesConfig::SignInAnswer& answer, const ServiceAnswers* answers, Analizer* analizer,
        Harrowby::IDevice* device);
    void Unbind();

    std::string GetGameCenterId() override;
    bool IsLoggedIn() override { return _isLoggedIn.load(); }

    void Initialize(std::function<void()> onFinish);
    void SetupCorrectPlatform() { SetupGameService(); }
    void SetupGameService();
    void Login(std::function<void()> onFinish);
    void OnLoggedInCallback(bool result, const std::string& errorMsg);
    void OnLoggedIn() { ReportAllAchievemnts(); }
    // Only while the game plays: reports every achievement (the claimed ones reach the service).
    void ReportAllAchievemnts();

    // Reports one achievement to the game service; the answer comes on the main thread.
    void ReportAchievement(const std::string& achievementId, std::function<void(bool)> callback);
    // The game-service ids reported so far (what the service received).
    const std::set<std::string>& ReportedAchievements() const { return _reported; }
    Analizer* GetAnalizer() const { return _analizer; }

private:
    GameCenter() = default;

    ServicesConfig::SignInAnswer _answer;
    const ServiceAnswers* _answers = nullptr;
    Analizer* _analizer = nullptr;
    Harrowby::IDevice* _device = nullptr;
    std::atomic<bool> _isLoggedIn{false};
    std::string _id;
    std::set<std::string> _reported;
};

// The reporting of one achievement.
class AchievementsExtensions {
public:
    // An achievement that is not claimed answers false at once. A claimed one is reported with its
    // game-service id at 100 percent (the service's answer goes to the callback) and logs the cloud
    // analytics' unlock-achievement event with its id, every time.
    static void Report(const QuorlinLogic::Achievement& achievement, std::function<void(bool)> callback);
};

} // namespace Velmora
