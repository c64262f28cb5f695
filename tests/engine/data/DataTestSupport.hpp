#pragma once
// An engine with a real device store for the data-layer tests: a SQLite store in a scratch
// directory installed as the device store, the engine game master with the JSON serializer, and
// a capture of the log. Restart() closes everything and opens the same file again, as a new
// process would.
#include "support/LogCapture.hpp"
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameMaster.hpp"
#include "engine/core/JsonSerializer.hpp"
#include "platform/kv/DeviceStore.hpp"
#include "platform/kv/SqliteKeyValueStore.hpp"
#include "platform/log/LogSink.hpp"

namespace DataTest {

using LogCapture = ::Testing::LogCapture;

class EngineWithStore : public ::testing::Test {
protected:
    void SetUp() override
    {
        Platform::LogSink::SetEchoEnabled(false);
        std::string pattern = (std::filesystem::temp_directory_path() / "velmora-data-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        _scratch = pattern;
        Start();
    }

    void TearDown() override
    {
        Stop();
        std::error_code ignored;
        std::filesystem::remove_all(_scratch, ignored);
        Platform::LogSink::SetEchoEnabled(true);
    }

    void Restart()
    {
        Stop();
        Start();
    }

    // The text stored under the key, read straight from the device store.
    std::optional<std::string> Stored(std::string_view key) { return _store->Get(key); }
    void StoreRaw(std::string_view key, std::string_view text) { ASSERT_TRUE(_store->Set(key, text)); }

    std::shared_ptr<Platform::KeyValueStore> _store;
    std::filesystem::path _scratch;
    LogCapture _log;

private:
    void Start()
    {
        _store = Platform::SqliteKeyValueStore::Open((_scratch / "device_store.sqlite3").string());
        ASSERT_NE(_store, nullptr);
        Platform::DeviceStore::Install(_store);
        Harrowby::GameMaster::Initialize(std::make_shared<Harrowby::JsonSerializer>());
        _log.Clear();
    }

    void Stop()
    {
        Harrowby::GameMaster::Shutdown();
        Platform::DeviceStore::Install(nullptr);
        _store.reset();
    }
};

} // namespace DataTest
