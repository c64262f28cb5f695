#pragma once
// A key-value store that fails on demand, over an in-memory one: reads of chosen keys answer busy
// or failed (a number of times, or always), and writes can be refused. The store tests and the
// save-safety tests inject their faults with it.
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "platform/kv/InMemoryKeyValueStore.hpp"

namespace Testing {

class FaultyKeyValueStore : public Platform::KeyValueStore {
public:
    static constexpr int ALWAYS = -1;

    struct ReadFault {
        Platform::StoreRead::Outcome Outcome = Platform::StoreRead::Outcome::Failed;
        int Times = ALWAYS; // how many reads fail; ALWAYS: every one
        std::string Error = "disk I/O error";
    };

    std::shared_ptr<Platform::InMemoryKeyValueStore> Inner = std::make_shared<Platform::InMemoryKeyValueStore>();
    // Reads of these keys fail.
    std::map<std::string, ReadFault, std::less<>> ReadFaults;
    // Every write (Set, SetMany, Remove) is refused while set.
    bool RefuseWrites = false;
    int FailedReads = 0;
    int Writes = 0;

    void FailReads(const std::string& key, Platform::StoreRead::Outcome outcome, int times = ALWAYS,
        std::string error = "disk I/O error")
    {
        ReadFaults[key] = ReadFault{outcome, times, std::move(error)};
    }

    Platform::StoreRead Read(std::string_view key) override
    {
        auto fault = ReadFaults.find(key);
        if (fault != ReadFaults.end() && fault->second.Times != 0) {
            if (fault->second.Times > 0)
                --fault->second.Times;
            ++FailedReads;
            return Platform::StoreRead::Failure(fault->second.Outcome, fault->second.Error);
        }
        return Inner->Read(key);
    }
    bool Set(std::string_view key, std::string_view value) override
    {
        ++Writes;
        return !RefuseWrites && Inner->Set(key, value);
    }
    bool SetMany(std::span<const Entry> entries) override
    {
        ++Writes;
        return !RefuseWrites && Inner->SetMany(entries);
    }
    bool Has(std::string_view key) override { return Inner->Has(key); }
    bool Remove(std::string_view key) override
    {
        ++Writes;
        return !RefuseWrites && Inner->Remove(key);
    }
    std::vector<std::string> Keys() override { return Inner->Keys(); }
};

} // namespace Testing
