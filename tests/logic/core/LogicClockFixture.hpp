#pragma once
// A controllable device clock and frame counter for the logic's Timer, restored after each test.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "logic/core/StringFormat.hpp"
#include "logic/core/Timer.hpp"

namespace QuorlinLogic::Testing {

// 2023-11-14 00:00:00 UTC.
inline constexpr double MIDNIGHT = 1699920000.0;

class LogicClockFixture : public ::testing::Test {
protected:
    double Now = MIDNIGHT + 3600.5;
    long long Frame = 1;

    void SetUp() override
    {
        Timer::Reset();
        Timer::SetClockSource([this] { return Now; });
        Timer::SetFrameCounterSource([this] { return Frame; });
    }

    void TearDown() override
    {
        Timer::Reset();
        StringFormat::SetLanguageSource(nullptr);
        StringFormat::SetNotationSource(nullptr);
        RestoreZone();
    }

    // Switches the process's local zone (a POSIX zone text such as "UTC0" or "EST5").
    void UseZone(const char* zone)
    {
        if (!_savedZone) {
            const char* current = std::getenv("TZ");
            _savedZone = current ? std::optional<std::string>(current) : std::optional<std::string>(std::string());
            _hadZone = current != nullptr;
        }
        setenv("TZ", zone, 1);
        tzset();
    }

private:
    void RestoreZone()
    {
        if (!_savedZone)
            return;
        if (_hadZone)
            setenv("TZ", _savedZone->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
        _savedZone.reset();
    }

    std::optional<std::string> _savedZone;
    bool _hadZone = false;
};

} // namespace QuorlinLogic::Testing
