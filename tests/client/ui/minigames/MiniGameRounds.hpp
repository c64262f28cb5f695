#pragma once
// Mini-game rounds played without a screen and replayed from their recorded taps: the taps a
// recording holds for a step, and runner rounds played by a player that jumps when an obstacle
// comes close (what the unit tests and the window test compare against). A round is played as the screen plays it: the
// scene wakes, `idleSteps` steps run before the start (the clock the spawners' offset reads keeps running), then the
// round runs until it ends or the step cap.
#include <cstdint>
#include <vector>

#include "client/ui/minigames/InfiniteRunner.hpp"

namespace Velmora::Testing {

// How many of the recording's taps (in step order) fall on `step`; `next` walks the recording.
inline int RecordedTaps(const std::vector<int>& recording, std::size_t& next, int step)
{
    int taps = 0;
    while (next < recording.size() && recording[next] == step) {
        ++taps;
        ++next;
    }
    return taps;
}

struct RunnerRound {
    int Score = 0;
    int Steps = 0; // the round's steps, its last one included
    std::vector<int> Taps; // the steps (from the round's start, 0 first) with a tap
};

// Plays the round on that seed; with `replay`, taps exactly at its steps instead of deciding.
inline RunnerRound PlayRunnerRound(std::uint64_t seed, int idleSteps, const std::vector<int>* replay = nullptr)
{
    using Runner = MiniGameInfiniteRunnerBehaviour;
    Runner game(seed);
    game.Awake();
    game.SetLimit(1000);
    for (int i = 0; i < idleSteps; ++i)
        game.Step(MINI_GAME_STEP, 0);
    game.StartGame();
    RunnerRound round;
    std::size_t next = 0;
    for (int step = 0; step < 60 * 120 && game.IsGameStarted(); ++step) {
        int taps = 0;
        if (replay) {
            taps = RecordedTaps(*replay, next, step);
        } else {
            for (const RunnerTile& tile : game.Tiles()) {
                const float ahead = Runner::ObstacleBox(tile.X).X - (Runner::CHARACTER_X + Runner::CHARACTER_WIDTH);
                if (tile.Obstacle && ahead > 0.0f && ahead < 0.35f * game.GameSpeed() && !game.Character().IsJumping())
                    taps = 1;
            }
            if (taps)
                round.Taps.push_back(step);
        }
        game.Step(MINI_GAME_STEP, taps);
        round.Steps = step + 1;
    }
    round.Score = game.GetScore();
    return round;
}

} // namespace Velmora::Testing
