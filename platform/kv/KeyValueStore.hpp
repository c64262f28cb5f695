#pragma once
// A store of texts under text keys. Implementations never throw: failures are logged (the key and
// the value's length, never the value itself) and answered false, a failed read or an empty list.
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Platform {

// What a read of one key found. A missing key and a read that failed are different answers: only
// a missing key may be taken as "nothing stored yet".
struct StoreRead {
    enum class Outcome {
        Found,
        Missing,
        // Another connection (another process) holds the store; trying again later may succeed.
        Busy,
        // The store could not be read (an I/O error, a corrupt file, no memory, ...).
        Failed,
    };

    Outcome Result = Outcome::Missing;
    std::string Value; // the stored text when Found
    std::string Error; // why the read failed, for the log (never the value)

    bool IsFound() const { return Result == Outcome::Found; }
    bool IsMissing() const { return Result == Outcome::Missing; }
    bool HasFailed() const { return Result == Outcome::Busy || Result == Outcome::Failed; }

    static StoreRead Found(std::string value) { return {Outcome::Found, std::move(value), {}}; }
    static StoreRead Missing() { return {}; }
    static StoreRead Failure(Outcome outcome, std::string error) { return {outcome, {}, std::move(error)}; }
};

const char* OutcomeName(StoreRead::Outcome outcome);

class KeyValueStore {
public:
    using Entry = std::pair<std::string_view, std::string_view>;

    virtual ~KeyValueStore() = default;

    // What is stored under the key: the text, a missing key, or a failed read.
    virtual StoreRead Read(std::string_view key) = 0;
    // Stores the text under the key, replacing an older one. Answers true once the text is stored.
    virtual bool Set(std::string_view key, std::string_view value) = 0;
    // Stores every entry in one transaction: all of them, or none when it answers false. A key named
    // twice takes its last text.
    virtual bool SetMany(std::span<const Entry> entries) = 0;
    virtual bool Has(std::string_view key) = 0;
    // Answers true when the key is absent afterwards (removing a missing key succeeds).
    virtual bool Remove(std::string_view key) = 0;
    // Every stored key, in ascending byte order.
    virtual std::vector<std::string> Keys() = 0;

    // The stored text, or none when the key is missing or the read failed (callers for whom the
    // difference matters use Read).
    std::optional<std::string> Get(std::string_view key);
};

// The key as it may appear in a log line: control characters become '?', and very long keys are
// cut, so that a hostile key cannot forge or flood log lines.
std::string KeyForLog(std::string_view key);

} // namespace Platform
