/*
 * Answers configuration values by key, preferring fetched ones over built-in defaults. The
 * constructor fills the defaults, so the getters work before Initialize, which starts one fetch.
 * FetchComplete then keeps the fetched values whose type fits and marks them active. Each getter
 * passes a converter to Get, which tries the fetched value, then the default, then the type's zero
 * value.
 */
#include "client/services/RemoteConfig.hpp"

#include <charconv>
#include <cmath>
#include <limits>
#include <utility>

#include "client/services/CloudServices.hpp"
#include "engine/core/IDevice.hpp"
#include "logic/core/Timer.hpp"
#include "platform/log/LogSink.hpp"

namespace Velmora {
namespace {

void Info(const std::string& text)
{
    Platform::LogSink::Write(Platform::LogLevel::Info, text);
}

void Warning(const std::string& text)
{
    Platform::LogSink::Write(Platform::LogLevel::Warning, text);
}

// Whole numbers without a fraction or exponent, others in their shortest exact form.
std::string NumberText(double value)
{
    // Below 1e15 a double holds every whole number exactly and the cast cannot overflow: 3600.0
    // gives "3600", while 1.05 goes on to the general form below.
    if (std::isfinite(value) && std::trunc(value) == value && std::abs(value) < 1e15)
        return std::to_string(static_cast<long long>(value));
    char buffer[64];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof(buffer), value);
    return error == std::errc() ? std::string(buffer, end) : std::string("0");
}

// Converts only without loss: a number with a fraction, a text that is not entirely a whole
// number, and a bool all give none, which lets Get move on to its next choice.
std::optional<std::int64_t> ToLong(const RemoteValue& value)
{
    switch (value.Type) {
    case RemoteValue::Kind::Integer:
        return value.Integer;
    case RemoteValue::Kind::Number:
        // The limit sits just under the 64-bit maximum of about 9.223e18, so the cast stays
        // defined. 3.0 gives 3; 3.5 gives none.
        if (std::isfinite(value.Number) && std::trunc(value.Number) == value.Number && std::abs(value.Number) < 9.2e18)
            return static_cast<std::int64_t>(value.Number);
        return std::nullopt;
    case RemoteValue::Kind::Text: {
        std::int64_t parsed = 0;
        const char* first = value.Text.data();
        const char* last = first + value.Text.size();
        auto [end, error] = std::from_chars(first, last, parsed);
        // Parsing has to reach the end of the text: "42" is accepted, while "42s", " 42", "+42",
        // an empty text or a value too large for 64 bits is not.
        if (error == std::errc() && end == last && first != last)
            return parsed;
        return std::nullopt;
    }
    case RemoteValue::Kind::Bool:
        return std::nullopt;
    }
    return std::nullopt;
}

// Accepts whole numbers too; beyond 2^53 the conversion to double may round them.
std::optional<double> ToNumber(const RemoteValue& value)
{
    switch (value.Type) {
    case RemoteValue::Kind::Integer:
        return static_cast<double>(value.Integer);
    case RemoteValue::Kind::Number:
        return value.Number;
    case RemoteValue::Kind::Text: {
        double parsed = 0;
        const char* first = value.Text.data();
        const char* last = first + value.Text.size();
        auto [end, error] = std::from_chars(first, last, parsed);
        // std::from_chars also reads "inf" and "nan", so the finite test is needed to keep them
        // out. Parsing ignores the locale: the decimal sign is a dot.
        if (error == std::errc() && end == last && first != last && std::isfinite(parsed))
            return parsed;
        return std::nullopt;
    }
    case RemoteValue::Kind::Bool:
        return std::nullopt;
    }
    return std::nullopt;
}

// Numbers are not taken as truth values, and the text must match exactly: "true" works, while
// "True" and 1 give none.
std::optional<bool> ToBool(const RemoteValue& value)
{
    if (value.Type == RemoteValue::Kind::Bool)
        return value.Bool;
    if (value.Type == RemoteValue::Kind::Text && (value.Text == "true" || value.Text == "false"))
        return value.Text == "true";
    return std::nullopt;
}

// Every kind has a text form, so a stored value of any kind can be read as a string: 25 becomes
// "25" and false becomes "false".
std::optional<std::string> ToText(const RemoteValue& value)
{
    switch (value.Type) {
    case RemoteValue::Kind::Text:
        return value.Text;
    case RemoteValue::Kind::Integer:
        return std::to_string(value.Integer);
    case RemoteValue::Kind::Number:
        return NumberText(value.Number);
    case RemoteValue::Kind::Bool:
        return value.Bool ? "true" : "false";
    }
    return std::nullopt;
}

// Whether a fetched value may stand in for a default of this kind.
bool Matches(RemoteConfig::Kind kind, const RemoteValue& value)
{
    // Stricter than the converters above: the text "10" or the number 10.0 cannot replace a
    // whole-number default, though ToLong could read both. Int also needs the 32-bit range, so
    // 3000000000 fits Long but not Int. Double and Float accept whole numbers as well.
    switch (kind) {
    case RemoteConfig::Kind::Long:
        return value.Type == RemoteValue::Kind::Integer;
    case RemoteConfig::Kind::Int:
        return value.Type == RemoteValue::Kind::Integer && value.Integer >= std::numeric_limits<std::int32_t>::min()
            && value.Integer <= std::numeric_limits<std::int32_t>::max();
    case RemoteConfig::Kind::Double:
    case RemoteConfig::Kind::Float:
        return value.Type == RemoteValue::Kind::Integer || value.Type == RemoteValue::Kind::Number;
    case RemoteConfig::Kind::Bool:
        return value.Type == RemoteValue::Kind::Bool;
    case RemoteConfig::Kind::Text:
        return value.Type == RemoteValue::Kind::Text;
    }
    return false;
}

// The wording completes the sentence "it must be ..." in the warning about a refused value.
const char* KindName(RemoteConfig::Kind kind)
{
    switch (kind) {
    case RemoteConfig::Kind::Long:
        return "a 64-bit whole number";
    case RemoteConfig::Kind::Int:
        return "a 32-bit whole number";
    case RemoteConfig::Kind::Double:
    case RemoteConfig::Kind::Float:
        return "a number";
    case RemoteConfig::Kind::Bool:
        return "true or false";
    case RemoteConfig::Kind::Text:
        return "a text";
    }
    return "?";
}

} // namespace

// Builds the whole table anew on each call. The kind in a row decides which fetched values may
// replace its default, so kind and value have to agree. The contact address is a parameter because
// it comes from the services configuration.
std::vector<RemoteConfig::Default> RemoteConfig::Defaults(const std::string& supportContactAdress)
{
    auto integer = [](std::int64_t v) { return RemoteValue::FromInteger(v); };
    return {
        {REWARDED_VIDEO_SETTING, Kind::Long, integer(1)},
        {REWARDED_VIDEO_MAX_SECONDS_TO_SHOW_BUTTON, Kind::Long, integer(3600)},
        {REWARDED_VIDEO_AGE_COOLDOWN, Kind::Long, integer(1800)},
        {SUPPORT_CONTACT_ADRESS, Kind::Text, RemoteValue::FromText(supportContactAdress)},
        {"exp_boost_multiplier_value", Kind::Int, integer(50)},
        {"exp_boost_video_cooldown", Kind::Int, integer(6)},
        {"free_stamina_pot_video_cooldown", Kind::Long, integer(21600)},
        {"free_stamina_pot_video_amount", Kind::Long, integer(3)},
        {ENHANCE_REQ_LVL, Kind::Int, integer(10)},
        {ENHANCE_ALL_COST, Kind::Int, integer(10)},
        {VIDEO_TICKET_ID, Kind::Int, integer(151)},
        {AD_SKIPPERS_SPECIAL_OFFER, Kind::Int, integer(46)},
        {TIME_BETWEEN_MSGS, Kind::Int, integer(5)},
        {ARE_REEDEEM_CODES_ENABLED, Kind::Bool, RemoteValue::FromBool(false)},
        {MULTIPLIER_FOR_EXTRA_EXP_FORMULA, Kind::Double, RemoteValue::FromNumber(1.05)},
        // A single-precision default: 0.0500000007 as a double.
        {BOOST_PER_EXTRA_LVL, Kind::Float, RemoteValue::FromNumber(static_cast<double>(0.05f))},
        {BASE_FOR_EXTRA_EXP_FORMULA, Kind::Int, integer(1000000)},
        // The extra-level bar shows from the top level of the game data (21: config.json's 20 level
        // thresholds), where experience beyond the last threshold becomes extra experience.
        {MIN_LEVEL_FOR_EXTRA_EXP, Kind::Int, integer(21)},
        {TOP_BAR_ICON_TEST, Kind::Int, integer(1)},
        {MAX_GUILD_TAG_CHARS, Kind::Int, integer(6)},
        {BOARD_CARDS_AMOUNT, Kind::Int, integer(9)},
        {PRICE_FOR_QUESTS_CLAIM_ALL, Kind::Int, integer(2)},
        // 2020-03-22 00:00:00 UTC for both: the guild party is never closed.
        {GUILD_PARTY_CLOSE_TS, Kind::Int, integer(1584835200)},
        {GUILD_PARTY_OPEN_TS, Kind::Int, integer(1584835200)},
        {SELECT_ALL_BTN_PRICE, Kind::Int, integer(25)},
        {POST_SPLASHSCREEN_INTERSTITIAL, Kind::Bool, RemoteValue::FromBool(false)},
        {SPECIAL_OFFER_PRICE_INDEX_DECREMENT_TIME, Kind::Int, integer(604800)},
    };
}

RemoteConfig::RemoteConfig(
    const CloudServices& cloud, const ServicesConfig& config, ServiceAnswers answers, Harrowby::IDevice& device)
    : _cloud(cloud)
    , _config(config)
    , _answers(answers)
    , _device(device)
{
    // emplace keeps the first entry of a key, so if a key were listed twice in the table the later
    // row would have no effect.
    for (Default& entry : Defaults(config.SupportContactAdress))
        _builtIn.emplace(entry.Key, std::move(entry));
}

void RemoteConfig::Initialize()
{
    Info("Remote configuration starts");
    // The flag is set before the cloud check below, so a start refused there is not tried again by
    // a later call.
    if (_isInitialized)
        return;
    _isInitialized = true;
    for (Default& entry : Defaults(_config.SupportContactAdress))
        _defaults.emplace(entry.Key, std::move(entry));
    // No fetch is requested on this path, so _activated stays false and the getters keep to the
    // built-in values.
    if (!_cloud.IsSafeToUse()) {
        Warning("Cloud services are not safe to use; remote configuration keeps its built-in defaults");
        return;
    }
    const bool developerMode = _device.IsEditor() || _device.IsDevelopmentThreadSafe();
    const double expiration = developerMode ? DEVELOPER_CACHE_EXPIRATION_SECONDS : CACHE_EXPIRATION_SECONDS;
    Info("Remote configuration fetch (developer mode " + std::string(developerMode ? "on" : "off")
        + ", cache expiration " + std::to_string(static_cast<int>(expiration)) + " s)");
    // The remote side is the services file; the answer is made on the worker.
    const ServicesConfig::FetchOutcome outcome = _config.RemoteFetch;
    const std::map<std::string, RemoteValue> values = _config.RemoteConfig;
    // Outcome, values and time are taken here and captured by value, so the function that makes
    // the answer uses neither this object nor the configuration.
    const double now = QuorlinLogic::Timer::CleanTimestamp();
    _answers.Ask<FetchTask>(
        [outcome, values, now] {
            FetchTask task;
            task.LastFetch = outcome;
            // Values travel only with a successful outcome; any other one delivers an empty map.
            if (outcome == ServicesConfig::FetchOutcome::Success)
                task.Values = values;
            task.FetchTime = now;
            // One hour after the fetch time: a fetch at 1000 gives 4600. It only appears in the
            // warning about a throttled fetch.
            task.ThrottledUntil = now + 3600;
            return task;
        },
        [this](FetchTask task) { FetchComplete(task); });
}

// The first switch merely logs how the task ended. The second acts on the fetch outcome, and only
// Success changes what the getters return.
void RemoteConfig::FetchComplete(const FetchTask& task)
{
    switch (task.TaskStatus) {
    case FetchTask::Status::Canceled:
        Warning("Remote configuration fetch was cancelled");
        break;
    case FetchTask::Status::Faulted:
        Warning("Remote configuration fetch encountered an error");
        break;
    case FetchTask::Status::Completed:
        Info("Remote configuration fetch completed");
        break;
    }
    switch (task.LastFetch) {
    case ServicesConfig::FetchOutcome::Pending:
        Warning("Latest Fetch call still pending.");
        break;
    case ServicesConfig::FetchOutcome::Throttled:
        Warning("Fetch throttled until " + std::to_string(static_cast<long long>(task.ThrottledUntil)));
        break;
    case ServicesConfig::FetchOutcome::Failed:
        Warning("Fetch failed for unknown reason");
        break;
    case ServicesConfig::FetchOutcome::Success:
        for (const auto& [key, value] : task.Values) {
            auto found = _builtIn.find(key);
            // A key without a built-in default is stored whatever its type, as there is nothing to
            // compare it with. A known key with the wrong type is skipped on its own, so one bad
            // value does not discard the rest and its default stays in use.
            if (found != _builtIn.end() && !Matches(found->second.Type, value)) {
                Warning("The fetched value of " + key + " is ignored: it must be " + KindName(found->second.Type));
                continue;
            }
            _values[key] = value;
        }
        // Set once all values are stored, even if every one was refused; Get then finds no fetched
        // entry and uses the default.
        _activated = true;
        Info("Remote data loaded and ready (last fetch time " + std::to_string(static_cast<long long>(task.FetchTime))
            + ").");
        break;
    }
    // Runs after every outcome, failures included, so the log shows the values in effect either
    // way.
    DescribeData();
}

// Reads through the getters rather than the fetched map, so each line shows what a caller would
// get, defaults included.
void RemoteConfig::DescribeData()
{
    Info("Data received from config:\r\n"
         "RewardedVideoSetting: "
        + std::to_string(GetLongValue(REWARDED_VIDEO_SETTING))
        + "\r\n"
          "RewardedVideoMaxSecondsToShowButton: "
        + std::to_string(GetLongValue(REWARDED_VIDEO_MAX_SECONDS_TO_SHOW_BUTTON))
        + "\r\n"
          "RewardedVideoAgeCooldown: "
        + std::to_string(GetLongValue(REWARDED_VIDEO_AGE_COOLDOWN))
        + "MIN_LEVEL_FOR_EXTRA_EXP: " + std::to_string(GetLongValue(MIN_LEVEL_FOR_EXTRA_EXP))
        + "MULTIPLIER_FOR_EXTRA_EXP_FORMULA: " + NumberText(GetNumber(MULTIPLIER_FOR_EXTRA_EXP_FORMULA))
        + "BASE_FOR_EXTRA_EXP_FORMULA: " + NumberText(GetNumber(BASE_FOR_EXTRA_EXP_FORMULA))
        + ")"
          "BOOST_PER_EXTRA_LVL: "
        + NumberText(GetNumber(BOOST_PER_EXTRA_LVL)) + ")");
}

// Works without an instance and ignores fetched values. The address passed to Defaults plays no
// part, since only whole numbers are answered: REWARDED_VIDEO_AGE_COOLDOWN gives 1800, while a
// text, bool or fractional default and an unknown tag give 0.
std::int64_t RemoteConfig::BuiltInLong(const std::string& tag)
{
    for (const Default& entry : Defaults(""))
        if (tag == entry.Key && entry.Value.Type == RemoteValue::Kind::Integer)
            return entry.Value.Integer;
    return 0;
}

// The converter decides which stored kinds are readable as T, so a failed conversion counts like a
// missing entry. A tag that neither source can answer gives 0, false or an empty text, with no
// warning.
template <class T> T RemoteConfig::Get(const std::string& tag, std::optional<T> (*convert)(const RemoteValue&))
{
    // The cloud state is checked on every read, so fetched values stop being used as soon as it
    // reports unsafe, and the defaults take over.
    if (_activated && _cloud.IsSafeToUse()) {
        auto fetched = _values.find(tag);
        if (fetched != _values.end()) {
            if (auto converted = convert(fetched->second))
                return *converted;
        }
    }
    auto builtIn = _builtIn.find(tag);
    if (builtIn != _builtIn.end()) {
        if (auto converted = convert(builtIn->second.Value))
            return *converted;
    }
    return T{};
}

// Reading a fractional value this way does not round it: the default 1.05 of
// MULTIPLIER_FOR_EXTRA_EXP_FORMULA gives 0. Use GetNumber for such tags.
std::int64_t RemoteConfig::GetLongValue(const std::string& tag)
{
    return Get<std::int64_t>(tag, &ToLong);
}

bool RemoteConfig::GetBoolValue(const std::string& tag)
{
    return Get<bool>(tag, &ToBool);
}

// Suits whole-number tags as well: BASE_FOR_EXTRA_EXP_FORMULA gives 1000000.0 by default.
double RemoteConfig::GetNumber(const std::string& tag)
{
    return Get<double>(tag, &ToNumber);
}

std::string RemoteConfig::GetStringValue(const std::string& tag)
{
    return Get<std::string>(tag, &ToText);
}

} // namespace Velmora
