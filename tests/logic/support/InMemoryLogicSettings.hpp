#pragma once
// A local store for the logic's settings over an in-memory map, with the engine's serializer.
// Tests read and write the stored texts directly and count the writes. WriteTogether counts its
// transactions and, while RefuseTransactions is set, refuses them whole (the writes never run).
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/JsonSerializer.hpp"
#include "logic/core/ISettings.hpp"

namespace QuorlinLogic::Testing {

class InMemoryLogicSettings : public ISettings {
public:
    std::map<std::string, std::string> Texts;
    int Writes = 0;
    int Transactions = 0;
    bool RefuseTransactions = false;
    std::shared_ptr<Harrowby::IJsonSerializer> Json = std::make_shared<Harrowby::JsonSerializer>();

    bool WriteTogether(const std::function<void()>& writes) override
    {
        ++Transactions;
        if (RefuseTransactions)
            return false;
        writes();
        return true;
    }

protected:
    std::optional<std::string> LoadText(const std::string& key) override
    {
        auto found = Texts.find(key);
        if (found == Texts.end())
            return std::nullopt;
        return found->second;
    }

    void SaveText(const std::string& key, const std::string& text) override
    {
        Texts[key] = text;
        ++Writes;
    }

    const Harrowby::IJsonSerializer* Serializer() const override { return Json.get(); }
};

} // namespace QuorlinLogic::Testing
