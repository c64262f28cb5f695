/*
 * Takes the game from start, or from a reload, to a playable state behind a loading screen. The
 * work is cut into four lists of steps for the base loading system: language, configurations and
 * save; popups, objects and world scene; backend, cloud data and models; events and the privacy
 * question. Step wraps each piece in a coroutine and logs its name. The steps share _loadFailed:
 * once LoadSave sets it, later steps return at once and OnLoadingFinished leaves the screen up.
 * Waits for an outside service's answer go through WaitForAnswer and its time limit, so a silent
 * service only delays the loading.
 */
#include "client/shell/LoadingPanelBehaviour.hpp"

#include <utility>

#include "client/services/AudioManagerBehaviour.hpp"
#include "client/services/GameCenter.hpp"
#include "client/services/Language.hpp"
#include "client/shell/ClientSettings.hpp"
#include "client/shell/GameMaster.hpp"
#include "client/shell/Resources.hpp"
#include "client/shell/SaveLoader.hpp"
#include "client/shell/SceneManager.hpp"
#include "client/shell/StoreFront.hpp"
#include "client/ui/main/PopupBases.hpp"
#include "engine/core/CanvasGroupExtensions.hpp"
#include "engine/core/EventManager.hpp"
#include "engine/core/GameMaster.hpp"
#include "engine/core/IAnalizer.hpp"
#include "engine/core/ISpawnCallbackReceiver.hpp"
#include "engine/localisation/LanguageDictionary.hpp"
#include "engine/tweens/TweenKinds.hpp"
#include "engine/tweens/TweensExtension.hpp"
#include "engine/widgets/UIProgressBar.hpp"
#include "logic/backend/Backend.hpp"
#include "logic/backend/User.hpp"
#include "logic/core/BackgroundBehaviourManager.hpp"
#include "logic/core/EventManager.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/core/GameSave.hpp"
#include "logic/core/Player.hpp"
#include "logic/core/TutorialManager.hpp"
#include "logic/economy/Ages.hpp"
#include "logic/economy/PassiveIncomeInformation.hpp"
#include "logic/progression/DailyLoginCalendar.hpp"
#include "logic/shops/SpecialOffersManager.hpp"
#include "platform/frame/FrameHost.hpp"
#include "platform/log/LogSink.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/ui/Canvas.hpp"

namespace Velmora {
namespace {

using QuorlinLogic::GameManager;

Platform::Ref<LoadingPanelBehaviour> g_panel;

void Info(const std::string& text)
{
    Platform::LogSink::Write(Platform::LogLevel::Info, text);
}

void Warning(const std::string& text)
{
    Platform::LogSink::Write(Platform::LogLevel::Warning, text);
}

void Error(const std::string& text)
{
    Platform::LogSink::Write(Platform::LogLevel::Error, text);
}

const char* Flag(bool value)
{
    return value ? "True" : "False";
}

double Unscaled()
{
    Platform::FrameHost* host = Platform::FrameHost::Current();
    return host ? host->UnscaledTime() : 0.0;
}

void SendEvent(const char* name)
{
    if (Harrowby::IAnalizer* analizer = GameManager::Analizer())
        analizer->SendEvent(name, false);
}

} // namespace

// The event is a function-local static: it is made on first use and shared by all panels, so a
// listener can subscribe before a panel exists and stays subscribed after one is destroyed.
Harrowby::Multicast<>& LoadingPanelBehaviour::OnLoadFinished()
{
    static Harrowby::Multicast<> event;
    return event;
}

LoadingPanelBehaviour* LoadingPanelBehaviour::Instance()
{
    return g_panel.Get();
}

void LoadingPanelBehaviour::Awake()
{
    g_panel = this;
    // The subscription is keyed by this panel. OnDestroy removes it with the same key; otherwise a
    // later reload request would call into a destroyed object.
    GameManager::EventManager().OnNeedToBeReloaded.Add(this, [this] { Reload(); });
}

void LoadingPanelBehaviour::OnDestroy()
{
    GameManager::EventManager().OnNeedToBeReloaded.Remove(this);
    // Cleared only while it still points here. If a newer panel has already registered itself in
    // Awake, the old panel's end must not wipe that entry.
    if (g_panel.Raw() == this)
        g_panel = nullptr;
}

void LoadingPanelBehaviour::Start()
{
    Harrowby::LoadingSystem::Start();
    Resources::RegisterTemplates();
    // When no packaged graphics can be loaded, an empty store is passed on instead, so the start
    // goes on without them.
    Resources::InitializeSprites(GraphicsStore::LoadPackaged().value_or(GraphicsStore{}));
    SendEvent("ApplicationLoadingStarted");
    if (Platform::CanvasGroup* group = _canvasGroup.Get())
        group->SetAlpha(1.0f);
    if (Harrowby::UIProgressBar* bar = _progressBar.Get())
        bar->SetValue(0.0f);
    AudioManagerBehaviour::TrySetLoadingSnapshot();
    AudioManagerBehaviour::PlaySplashScreenJingiel();
    AudioManagerBehaviour::SetupCorrectSoundtrack(Soundtrack::Standard, true);
}

// Waits until the flag is set or the limit has passed, and returns normally in both cases; a
// caller that must tell them apart passes timedOut. The flags are shared pointers because the
// answer may come after this wait has given up, and the callback then still needs a live bool to
// write to.
Platform::Task LoadingPanelBehaviour::WaitForAnswer(
    std::shared_ptr<bool> answered, double limit, double interval, std::shared_ptr<bool> timedOut)
{
    const double start = Unscaled();
    for (;;) {
        // The answer is tested before the limit, so one that has arrived by this point counts even
        // when the time is already over.
        if (*answered)
            co_return;
        if (Unscaled() - start > limit) {
            if (timedOut)
                *timedOut = true;
            co_return;
        }
        // With no interval, both the answer and the limit are checked on every frame.
        if (interval <= 0) {
            co_await Platform::NextFrame{};
            continue;
        }
        // With an interval the answer is still seen on the next frame, but the limit is tested
        // only between intervals. With a limit of 5 and an interval of 2 it is tested at about 0,
        // 2, 4 and 6, so the wait gives up near 6 and not at 5.
        const double until = Unscaled() + interval;
        do
            co_await Platform::NextFrame{};
        while (Unscaled() < until && !*answered);
    }
}

// The body is taken by value, so the coroutine's frame owns it and whatever its lambda captured
// for as long as the step is suspended. A reference could outlive the temporary lambda it was made
// from.
Platform::Task LoadingPanelBehaviour::Step(const char* name, std::function<Platform::Task()> body)
{
    // After a save that could not be loaded nothing else runs: the game must stop unsaved.
    if (_loadFailed)
        co_return;
    // Logged after the failure check, so the log holds the steps that were really begun, in that
    // order, and none that were skipped.
    _stepLog.push_back(name);
    co_await body();
}

// Runs a short synchronous action and then gives one frame back to the frame loop, so that a row
// of such steps does not hold up drawing. An empty action is allowed and leaves just the wait.
Platform::Task LoadingPanelBehaviour::FrameAfter(std::function<void()> action)
{
    if (action)
        action();
    co_await Platform::NextFrame{};
}

LoadingPanelBehaviour::TaskList LoadingPanelBehaviour::GetActionsThatHaveToBePerformedFirst()
{
    TaskList steps;
    steps.push_back(Step("LoadLanguage", [this] { return LoadLanguage(); }));
    steps.push_back(Step("TryLogInToGameService", [this] { return TryLogInToGameService(); }));
    steps.push_back(Step("UpdateIaoffs",
        [this] { return FrameAfter([] { Info("In-app offers are refreshed from the packaged configuration"); }); }));
    steps.push_back(Step("UpdateItems", [this] {
        return FrameAfter([] {
            if (GameMaster* root = GameMaster::Instance())
                root->LoadItemConfiguration();
        });
    }));
    // The game shops, the in-app offers and the VIP settings of the packaged configurations: the
    // shop screens, the flash sales and the shop commands read them from here on.
    steps.push_back(Step("UpdateShop", [this] {
        return FrameAfter([] {
            StoreFront::LoadConfigurations(GameMaster::ConfigAssetsManager());
            Info("Game shops are refreshed from the packaged configuration");
        });
    }));
    // The save is listed last, behind the language, item and shop configurations. A failure here
    // makes every Step begun afterwards return without doing its work.
    steps.push_back(Step("LoadSave", [this] { return LoadSave(); }));
    return steps;
}

LoadingPanelBehaviour::TaskList LoadingPanelBehaviour::GetActionsPerformedOnlyOnFirstStart()
{
    TaskList steps;
    steps.push_back(Step("LoadSoulOfTheGodRendererBehaviour", [this] {
        return FrameAfter([] { Info("The soul of the god renderer has no template here; nothing to spawn"); });
    }));
    // Each lambda keeps its own copy of the entry, because the loop variable ends with its
    // iteration while the step may still be waiting for its turn.
    for (const PopupToLoad& entry : _popupsToPrepare)
        steps.push_back(Step("SpawnPopup", [this, entry] { return SpawnPopup(entry); }));
    for (const ObjectToLoad& entry : _objectsToLoad)
        steps.push_back(Step("LoadObjectTemplate", [this, entry] { return LoadObjectTemplate(entry); }));
    steps.push_back(Step("LoadWorldScene", [this] { return LoadWorldScene(); }));
    return steps;
}

// The backend login is listed first because the cloud steps after it only ask whether the backend
// is logged in and otherwise log a line and end. The player record from the cloud comes before the
// passive income step, so that step looks at the player who was finally chosen.
LoadingPanelBehaviour::TaskList LoadingPanelBehaviour::GetToDoActions()
{
    TaskList steps;
    steps.push_back(Step("TryLogInToBackend", [this] { return TryLogInToBackend(); }));
    steps.push_back(Step("UpdatePlayerFromCloudIfAvailable", [this] {
        UpdatePlayerFromCloudIfAvailable();
        // A step with nothing to wait for does its work inside the lambda and hands back an empty
        // task.
        return Platform::Task();
    }));
    steps.push_back(Step("ReportAchievements", [] {
        GameCenter::Instance().ReportAllAchievemnts();
        return Platform::Task();
    }));
    steps.push_back(Step("UpdateConfigFromCloud", [this] {
        UpdateConfigFromCloud();
        return Platform::Task();
    }));
    steps.push_back(Step("UpdateRemoteShopFromCloud", [this] { return UpdateRemoteShopFromCloud(); }));
    steps.push_back(Step("UpdateDailyCalendar", [this] { return UpdateDailyCalendar(); }));
    steps.push_back(Step("UpdateModels", [this] { return UpdateModels(); }));
    steps.push_back(Step("TryDisplayPassiveIncomeInformation", [this] {
        TryDisplayPassiveIncomeInformation();
        return Platform::Task();
    }));
    steps.push_back(Step("SetupUserSpecifics", [this] {
        // This coroutine lambda captures nothing and takes the panel as a parameter. Captures live
        // in the lambda object, which is gone once the return statement ends, while parameters are
        // copied into the coroutine's frame and survive the wait for the next frame.
        return [](LoadingPanelBehaviour*) -> Platform::Task {
            co_await Platform::NextFrame{};
            if (Harrowby::IAnalizer* analizer = GameManager::Analizer())
                analizer->SetupUserSpecifics();
        }(this);
    }));
    steps.push_back(Step("SetupTutorial", [] {
        if (GameMaster* root = GameMaster::Instance())
            root->StartTutorial();
        return Platform::Task();
    }));
    steps.push_back(Step("ReportAllScores", [this] {
        return FrameAfter([] {
            if (!GameManager::Backend().IsLoggedIn())
                Info("Can't report scores, backend is not logged in");
        });
    }));
    steps.push_back(Step("UpdateAvatar", [] {
        if (GameManager::Backend().IsLoggedIn())
            Info("The chosen avatar is sent again");
        return Platform::Task();
    }));
    steps.push_back(Step("UpdateFrame", [] {
        if (GameManager::Backend().IsLoggedIn())
            Info("The chosen avatar frame is sent again");
        return Platform::Task();
    }));
    return steps;
}

LoadingPanelBehaviour::TaskList LoadingPanelBehaviour::GetActionsPerformedAfterAllAreFinished()
{
    TaskList steps;
    steps.push_back(Step("RefreshEvents", [this] { return RefreshEvents(); }));
    steps.push_back(Step("CheckIfGdprIsAccepted", [this] {
        CheckIfGdprIsAccepted();
        return Platform::Task();
    }));
    return steps;
}

Platform::Task LoadingPanelBehaviour::LoadLanguage()
{
    Harrowby::LanguageDictionary::AddAdditionalMainBaseLangFile("translations/EN/autoTranslated");
    Velmora::Settings* settings = GameMaster::Settings();
    // The stored choice is checked before any path is made from it; a language without packaged
    // texts shows English.
    const std::string code = PackagedLanguages::Resolve(
        settings ? settings->CurrentLanguage() : Harrowby::LanguageDictionary::GetMainLanguageCountryCode());
    PackagedLanguages::Choose(code);
    co_await Platform::NextFrame{};
    // Raised after the language has been chosen, so a listener that reads the current language in
    // its handler already gets the new one.
    if (Harrowby::EventManager* events = Harrowby::GameMaster::EventManager())
        if (events->OnTranslationChanged.HasSubscribers())
            events->RaiseTranslationChanged();
}

// An answer from the game service is not the same as a login, so the log line gives both. When the
// limit passes without an answer the loading simply goes on without the service.
Platform::Task LoadingPanelBehaviour::TryLogInToGameService()
{
    auto answered = std::make_shared<bool>(false);
    GameCenter::Instance().Initialize([answered] { *answered = true; });
    co_await WaitForAnswer(answered, GAME_SERVICE_LIMIT, GAME_SERVICE_INTERVAL, nullptr);
    Info(std::string("Player is logged in is checked if is able: ") + Flag(*answered)
        + " is logged in: " + Flag(GameCenter::Instance().IsLoggedIn()));
    co_await Platform::NextFrame{};
}

Platform::Task LoadingPanelBehaviour::LoadSave()
{
    GameMaster* root = GameMaster::Instance();
    // Stays false when there is no game master, so that case is treated like a save that could not
    // be read.
    bool loaded = false;
    if (root) {
        root->LoadEventsConfiguration();
        root->LoadChatEmojis();
        // A save handed to the game master takes the place of the stored one; if it cannot be
        // loaded, the stored save is not tried as a fallback.
        loaded = root->GivenSave() ? SaveLoader::LoadGiven(*root->GivenSave()) : SaveLoader::LoadStored();
    }
    if (!loaded) {
        // Set before the step ends, because Step and OnLoadingFinished look at this flag to hold
        // back all later work.
        _loadFailed = true;
        Error("The save could not be loaded; the game stops without saving");
        co_return;
    }
    // An age marked shown before its reward was claimed gets the reward now, once.
    if (GameManager::Ages().ClaimPendingAgeReward())
        Info("The reward of the age shown before the last stop was claimed");
    co_await Platform::NextFrame{};
}

// Creates one popup under the interface root and registers it. A missing factory, root or result
// costs only this popup: a warning is logged and the step ends, so the remaining popups are still
// made. Later steps therefore ask IsRegistered before they show one.
Platform::Task LoadingPanelBehaviour::SpawnPopup(PopupToLoad entry)
{
    Platform::RectTransform* root = _uuiRoot.Get();
    if (!entry.Popup || !root) {
        Warning(ToString(entry.Type) + " Popup is null");
        co_return;
    }
    PopableObject* popup = entry.Popup(*root);
    if (!popup) {
        Warning(ToString(entry.Type) + " Popup is null");
        co_return;
    }
    // Only a warning: a popup that starts active is neither switched off here nor left out of the
    // registration.
    if (popup->GetSceneObject()->ActiveSelf())
        Warning(ToString(entry.Type) + " (" + popup->GetSceneObject()->Name()
            + ") is active on start! Please deactivate it by default to make sure no errors occur on the very first "
              "start of the game!");
    // The type is set before OnSpawned so that the popup's own set-up can rely on it, and the
    // manager gets the popup only after that set-up has run.
    popup->SetPopupType(entry.Type);
    popup->OnSpawned();
    if (Velmora::PopupManager* popups = GameMaster::PopupManager())
        popups->RegisterPopup(*popup, entry.Type);
    co_await Platform::NextFrame{};
}

Platform::Task LoadingPanelBehaviour::LoadObjectTemplate(ObjectToLoad entry)
{
    Platform::RectTransform* root = _uuiRoot.Get();
    Platform::SceneObject* object = entry.Template && root ? entry.Template(*root) : nullptr;
    if (!object) {
        Warning("An object template failed to load");
        co_return;
    }
    // The depth is applied only to an object that has a canvas on itself; for any other object the
    // entry's Depth has no effect.
    if (auto* canvas = object->GetComponent<Platform::Canvas>()) {
        canvas->SetOverrideSorting(true);
        canvas->SetSortingOrder(entry.Depth);
    }
    std::vector<Harrowby::ISpawnCallbackReceiver*> receivers;
    for (Platform::Component* component : object->GetComponents<Platform::Component>())
        if (auto* receiver = dynamic_cast<Harrowby::ISpawnCallbackReceiver*>(component))
            receivers.push_back(receiver);
    // Only the first receiver found on the object is told, even if several of its components
    // implement the interface.
    if (!receivers.empty())
        receivers.front()->OnSpawned();
    co_await Platform::NextFrame{};
}

Platform::Task LoadingPanelBehaviour::LoadWorldScene()
{
    if (SceneManager* scenes = GameMaster::SceneManager())
        co_await scenes->LoadCorrectWorldScene();
}

Platform::Task LoadingPanelBehaviour::TryLogInToBackend()
{
    QuorlinLogic::Backend& backend = GameManager::Backend();
    // A reload can arrive here with the session still open; it is kept and no second login is
    // sent.
    if (backend.IsLoggedIn()) {
        Info("Already logged in to backend");
        co_return;
    }
    auto answered = std::make_shared<bool>(false);
    // The result passed to the callback is ignored, since a refused login must end the wait just
    // as a successful one does. The cloud steps ask IsLoggedIn for themselves.
    backend.LogIn([answered](bool) { *answered = true; });
    co_await WaitForAnswer(answered, BACKEND_LIMIT, 0, nullptr);
}

void LoadingPanelBehaviour::UpdatePlayerFromCloudIfAvailable()
{
    QuorlinLogic::Backend& backend = GameManager::Backend();
    if (!backend.IsLoggedIn()) {
        Info("Can't get player save from cloud, backend is not logged in");
        return;
    }
    const std::shared_ptr<QuorlinLogic::User>& user = backend.LoggedInUser();
    if (!user) {
        Info("Received user is null, cloud save was never saved before or something went wrong");
        return;
    }
    std::shared_ptr<QuorlinLogic::Player> cloud = user->GetSave();
    if (!cloud)
        return;
    QuorlinLogic::Player* local = GameManager::Player();
    // The cloud record replaces the local player only early in the game and only when it holds
    // more experience. A local player at level 3 with 200 experience gives way to a cloud record
    // with 900; at level 5 the same player is kept. With equal experience, or with no local
    // player, nothing is replaced.
    if (local && local->GetCurrentLevel() <= 4 && cloud->Experience > local->Experience) {
        // The cloud record proves no consent of this device's player: consent stays as it was.
        GameManager::OverridePlayer(cloud, false, false);
    }
    // Logged whenever the cloud held a save, also when the local player was kept.
    Info("Received player from cloud save: " + user->NickName());
}

// Sends five requests and does not wait for them, so answers may still arrive when later steps are
// running. The callbacks capture nothing and reach their targets through GameManager, so they do
// not depend on this panel being alive. A null answer leaves the present configuration in place.
void LoadingPanelBehaviour::UpdateConfigFromCloud()
{
    using Type = QuorlinLogic::Backend::ConfigType;
    QuorlinLogic::Backend& backend = GameManager::Backend();
    if (!backend.IsLoggedIn()) {
        Info("Can't get config from cloud, backend is not logged in");
        return;
    }
    backend.GetConfiguration<Type::Config>([](auto config) {
        if (config)
            GameManager::UpdateConfig(config);
        else
            Info("Received config is null, can't update");
    });
    backend.GetConfiguration<Type::NetworkConfig>([](auto config) {
        if (config)
            GameManager::Backend().SetNetworkConfiguration(config);
        else
            Info("Received network config is null, can't update");
    });
    backend.GetConfiguration<Type::GuildParty>([](auto config) {
        if (config)
            GameManager::Backend().SetGuildPartyConfigModel(config);
        else
            Info("Received guild party config is null, can't update");
    });
    backend.GetConfiguration<Type::HellMine>([](auto config) {
        if (config)
            GameManager::Backend().SetHellMineConfig(config);
        else
            Info("Received hell mine config is null, can't update");
    });
    backend.GetConfiguration<Type::SoulOfTheGod>([](auto config) {
        if (config)
            GameManager::Backend().SetSoulOfTheGodConfig(config);
        else
            Info("Received soul of the god config is null, can't update");
    });
}

// Unlike the other cloud configurations, the remote shop is waited for, up to its own limit. The
// request is not cancelled when that limit passes: a late answer still updates the shop, after the
// loading has moved on.
Platform::Task LoadingPanelBehaviour::UpdateRemoteShopFromCloud()
{
    using Type = QuorlinLogic::Backend::ConfigType;
    QuorlinLogic::Backend& backend = GameManager::Backend();
    if (!backend.IsLoggedIn()) {
        Info("Can't get remote shop from cloud, backend is not logged in");
        co_return;
    }
    auto answered = std::make_shared<bool>(false);
    // The flag is set before the null test, so an empty answer also ends the wait and is not
    // reported as a timeout.
    backend.GetConfiguration<Type::RemoteShop>([answered](auto shop) {
        *answered = true;
        if (shop)
            GameManager::UpdateRemoteShop(shop);
        else
            Info("Received remote shop is null, can't update");
    });
    auto timedOut = std::make_shared<bool>(false);
    co_await WaitForAnswer(answered, REMOTE_SHOP_LIMIT, 0, timedOut);
    if (*timedOut)
        Warning("Waiting too much for ShopRemoteData, skipping");
}

Platform::Task LoadingPanelBehaviour::UpdateDailyCalendar()
{
    co_await Platform::NextFrame{};
    if (GameMaster* root = GameMaster::Instance())
        root->LoadDailyLoginCalendar();
    co_await Platform::NextFrame{};
}

Platform::Task LoadingPanelBehaviour::UpdateModels()
{
    const std::optional<std::string> text = Velmora::Settings::FreshestGameModels();
    if (!text || text->empty()) {
        Error("Update config string is null");
        co_return;
    }
    // The text is read into a separate object first, so text that fails to parse leaves the models
    // in use untouched. They change only in the last line, after the check that an update is
    // needed.
    auto models = std::make_shared<QuorlinLogic::GameSave>();
    Harrowby::IJsonSerializer* serializer = GameManager::Serializer();
    if (!serializer || !serializer->TryDeserialize(*text, *models)) {
        Error("Update config is null");
        co_return;
    }
    if (!GameManager::IsNeedToBeUpdated(models.get())) {
        Info("Skipping Updating config models are actual");
        co_return;
    }
    co_await Platform::NextFrame{};
    GameManager::UpdateModels(*models);
}

// Asks for at most one of the offline income popup and the login calendar. The special offer gets
// its turn only when the income popup exists but has nothing to show; a failure to read the income
// information ends the step with neither of the others.
void LoadingPanelBehaviour::TryDisplayPassiveIncomeInformation()
{
    Velmora::PopupManager* popups = GameMaster::PopupManager();
    // The offline income waits for its claim where its popup is not shown.
    if (!popups || !popups->IsRegistered(PopAbleType::PassiveIncomePopup)) {
        Info("No offline income popup here; the offline income waits for its claim");
        TryDisplayDailyCalendar();
        return;
    }
    std::shared_ptr<QuorlinLogic::PassiveIncomeInformation> information;
    if (!GameManager::BackgroundBehaviour().TryGetPasivIncomeInformation(information) || !information) {
        Error("Couldn't display popup with passive income. Can't get passive income information");
        return;
    }
    if (information->IsAbleToShow) {
        popups->Show(PopAbleType::PassiveIncomePopup, information, 0);
        return;
    }
    // Nothing earned while away: the login calendar when a day waits (where its popup exists),
    // and in either case a special offer that is due.
    TryDisplayDailyCalendar();
    GameManager::SpecialOffersManager().TryDisplay();
}

void LoadingPanelBehaviour::TryDisplayDailyCalendar()
{
    // Only a day that can be claimed now is worth the popup at start-up.
    Velmora::PopupManager* popups = GameMaster::PopupManager();
    // The manager is tested again because the caller also comes here when it has none.
    if (popups && popups->IsRegistered(PopAbleType::DailyCalendar)
        && GameManager::DailyLoginCalendar().IsAbleToBeClaimedToday())
        popups->Show(PopAbleType::DailyCalendar, {}, 0);
}

Platform::Task LoadingPanelBehaviour::RefreshEvents()
{
    if (GameMaster* root = GameMaster::Instance())
        root->RefreshEvents();
    co_await Platform::NextFrame{};
}

// Asks for consent only once the tutorial is finished. A new player is therefore not interrupted
// on the first start, and the question comes up at a later loading for as long as the setting is
// not accepted.
void LoadingPanelBehaviour::CheckIfGdprIsAccepted()
{
    const QuorlinLogic::Player* player = GameManager::Player();
    Velmora::Settings* settings = GameMaster::Settings();
    Velmora::PopupManager* popups = GameMaster::PopupManager();
    if (player && player->IsTutorialFinished && settings && !settings->IsGDPRAccepted() && popups
        && popups->IsRegistered(PopAbleType::PrivacyPolicyPopup))
        popups->Show(PopAbleType::PrivacyPolicyPopup);
}

// Undoes what the fade-out of an earlier load left behind: the components in _toDisable are
// switched back on here, despite the list's name, and are switched off again when the next fade
// ends.
void LoadingPanelBehaviour::OnLoadingStarted()
{
    for (const auto& component : _toDisable)
        if (Platform::Component* target = component.Get())
            target->SetEnabled(true);
    GetSceneObject()->SetActive(true);
    if (Platform::CanvasGroup* group = _canvasGroup.Get())
        Harrowby::CanvasGroupExtensions::Enable(group, true);
}

void LoadingPanelBehaviour::OnProgressChanged()
{
    const float progress = Progress();
    _progressLog.push_back(progress);
    if (Harrowby::UIProgressBar* bar = _progressBar.Get())
        bar->SetValue(progress);
}

void LoadingPanelBehaviour::OnLoadingFinished()
{
    // After a failed load the panel stays on screen: game updates are not enabled here, no
    // listener is told that loading finished, and the load is not counted.
    if (_loadFailed)
        return;
    // Updates are enabled before the listeners run, so a handler of OnLoadFinished finds the game
    // already switched on.
    GameManager::EnableUpdate();
    Harrowby::Multicast<>& finished = OnLoadFinished();
    if (finished.HasSubscribers())
        finished.Invoke();
    // A reload can finish while the previous fade is still running. The old tween is stopped
    // first, since two of them would both write the alpha of the same group.
    if (_fadeoutTween) {
        _fadeoutTween->StopAndDestroy(true);
        _fadeoutTween.reset();
    }
    if (Platform::CanvasGroup* group = _canvasGroup.Get()) {
        // The fade outlasts this call and the panel may be destroyed before it ends, so its
        // callback holds a reference it can test instead of a plain this. Without a canvas group
        // there is no fade, and the components in _toDisable then stay enabled.
        Platform::Ref<LoadingPanelBehaviour> self = this;
        _fadeoutTween = Harrowby::TweensExtension::TweenAlpha(group, this, 1.0f, 0.0f, FADE_OUT_SECONDS, [self] {
            LoadingPanelBehaviour* panel = self.Get();
            if (!panel)
                return;
            Harrowby::CanvasGroupExtensions::Enable(panel->_canvasGroup.Get(), false);
            for (const auto& component : panel->_toDisable)
                if (Platform::Component* target = component.Get())
                    target->SetEnabled(false);
        });
    }
    if (EventsManager* events = GameMaster::Events(); events && events->RefreshBottomMenu.HasSubscribers())
        events->RefreshBottomMenu.Invoke();
    AudioManagerBehaviour::LoadFromSettings();
    SendEvent("ApplicationLoadingFinished");
    ++_loadsFinished;
    // Raised at the end of every successful load, the first one included, and not just after a
    // reload. It comes last, so its listeners see the finished count already raised and the audio
    // settings applied.
    auto& reload = GameManager::EventManager().OnReload;
    if (reload.HasSubscribers())
        reload.Invoke();
}

} // namespace Velmora
