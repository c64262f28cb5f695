#!/usr/bin/env bash
# Renders every screen and popup of the game in representative states to PNG pictures named after
# their screen and state (main-screen.age-3.png, quit-question.fresh.png, loading.half-way.png)
# and writes OUT/index.html, which shows them side by side with their names.
#
#   tools/gallery.sh OUT
#   VELMORA_GALLERY_ONLY="income-fresh daily" tools/gallery.sh OUT   # only the runs named
#
# The states: the saves of tests/data/saves (a fresh game, age 3 of the first run, just after a big
# bang, nine big bangs later), each offline, the big bang panel and the offline income popup from
# the age-3 save, and a fresh game (and the big bang panel) logged in to the development backend
# (velmora_dev_server on 127.0.0.1, started and stopped here). It uses the windowed game of
# tools/play.sh's build (build/release; VELMORA_BUILD_DIR names another tree that has it) drawn
# offscreen at 1080 by 1920, and builds what is missing.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
if [ $# -ne 1 ]; then
    echo "usage: tools/gallery.sh OUT" >&2
    exit 2
fi
out=$1
mkdir -p "$out"
out=$(cd "$out" && pwd)

build=${VELMORA_BUILD_DIR:-$root/build/release}
game=$build/client/velmora
if [ ! -x "$game" ]; then
    "$root/tools/setup.sh" >&2
    "$root/tools/build.sh" build/release -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMORA_BUILD_TESTS=OFF \
        -DVELMORA_BUILD_BENCH=OFF -DVELMORA_DEV_TOOLS=OFF >&2
    build=$root/build/release
    game=$build/client/velmora
fi
server=$build/tools/devserver/velmora_dev_server
if [ ! -x "$server" ]; then
    server=$root/build/devserver/tools/devserver/velmora_dev_server
    if [ ! -x "$server" ]; then
        cmake -S "$root" -B "$root/build/devserver" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
            -DVELMORA_BUILD_BENCH=OFF >/dev/null
        cmake --build "$root/build/devserver" --target velmora_dev_server >&2
    fi
fi

work=$(mktemp -d)
server_pid=
cleanup() {
    if [ -n "$server_pid" ]; then
        kill "$server_pid" 2>/dev/null || true
        wait "$server_pid" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT

# One run of the game on a new data folder: NAME, then the game's options; the script on stdin.
run() {
    local name=$1
    shift
    if [ -n "${VELMORA_GALLERY_ONLY:-}" ] && [[ " $VELMORA_GALLERY_ONLY " != *" $name "* ]]; then
        cat >/dev/null
        return 0
    fi
    if ! timeout 120 "$game" --offscreen --data-dir "$work/$name" --clock 1800000000 --script - "$@" \
        >"$work/$name.out" 2>"$work/$name.err"; then
        echo "gallery: the run '$name' failed; its last lines:" >&2
        tail -n 20 "$work/$name.err" >&2
        exit 1
    fi
}

# A shot of each screen as its state shows it: the first screen, the quit question over it. A
# player whose tutorial is done is first asked to accept the privacy policy: that question is
# pictured and accepted before (CONSENT set).
screens() {
    local state=$1 consent=${2:-} sale=${3:-}
    # The loading panel fades out in game time: two seconds of it, then the screen as it rests.
    printf 'frames 60\nadvance 2\nframes 30\n'
    # A flash sale the offer rotation opened over the consent (SALE set) is closed first.
    [ -z "$sale" ] || printf 'click Shell/Popups/FlashSalePopup/Window/Close\nframes 30\n'
    if [ -n "$consent" ]; then
        printf 'screenshot %s/privacy-consent.%s.png\n' "$out" "$state"
        printf 'click Shell/Popups/PrivacyPolicyPopup/Window/Accept\nframes 30\n'
        # The login calendar opened at the start beneath the consent (today's day can be claimed).
        printf 'back\nframes 30\n'
    fi
    printf 'screenshot %s/main-screen.%s.png\nback\nframes 30\nscreenshot %s/quit-question.%s.png\nquit\n' \
        "$out" "$state" "$out" "$state"
}

# Offline, from each stored save.
screens fresh | run fresh --save "$root/tests/data/saves/fresh.json" --loading-shot "$out/loading.half-way.png"
screens age-3 consent | run mid --save "$root/tests/data/saves/mid_game.json"
screens after-big-bang consent sale | run bigbang --save "$root/tests/data/saves/after_big_bang.json"
screens late-game consent sale | run late --save "$root/tests/data/saves/late_game.json"

# The big bang panel from the age-3 save: as it opens (no potion), after a potion was earned with
# a video (the potion's big bang offered, the offer cooling down), and its animation as the world
# collapses and half-way, at the flash.
panel=Shell/Popups/BigBang/Window/Content
{
    printf 'frames 60\nadvance 2\nframes 30\nclick Shell/Popups/PrivacyPolicyPopup/Window/Accept\nframes 30\n'
    printf 'popup BigBang\nframes 30\nscreenshot %s/big-bang.age-3.png\n' "$out"
    printf 'click %s/Booster/Video/Button\nframes 10\nadvance 16\nframes 30\n' "$panel"
    printf 'screenshot %s/big-bang.potion-on-cooldown.png\n' "$out"
    printf 'click %s/MakeBigBang/Button\nadvance 0.8\nscreenshot %s/big-bang.animation-collapsing.png\n' "$panel" "$out"
    printf 'advance 0.2\nscreenshot %s/big-bang.animation-half-way.png\nquit\n' "$out"
} | run bigbang-panel --save "$root/tests/data/saves/mid_game.json"

# The offline income popup: the age-3 save played and closed, then started two hours later.
printf 'frames 60\nadvance 2\nframes 30\nclick Shell/Popups/PrivacyPolicyPopup/Window/Accept\nframes 30\nsave\nquit\n' \
    | run offline --save "$root/tests/data/saves/mid_game.json"
printf 'frames 60\nadvance 2\nframes 30\nscreenshot %s/offline-income.two-hours-away.png\nquit\n' "$out" \
    | run offline --clock 1800007200
# The income objects screen (opened as the bottom menu's button does) in each save, in max buy
# mode, and with amounts in scientific notation; the tutorial's hint and arrows step by step on a
# fresh game (the player taps, opens the screen and buys through the screen's own buttons).
slot='Shell/Popups/IncomeObjects/Window/List/Content/Slot[0]/Buy'
income() {
    local state=$1 consent=${2:-}
    printf 'frames 60\nadvance 2\nframes 30\n'
    if [ -n "$consent" ]; then
        printf 'click Shell/Popups/PrivacyPolicyPopup/Window/Accept\nframes 30\n'
    fi
    # The second family's research, running in these saves, finished for gems.
    [ "$state" = fresh ] || printf 'accelerate 12\nadvance 1\n'
    # Max is the mode of a new player; the other shots buy one at a time.
    printf 'popup IncomeObjects\nframes 30\nadvance 1.5\nscreenshot %s/income-objects.%s-max-mode.png\n' "$out" "$state"
    printf 'buy-mode single\nframes 10\nscreenshot %s/income-objects.%s.png\n' "$out" "$state"
    printf 'notation scientific\nframes 10\nscreenshot %s/income-objects.%s-scientific.png\nquit\n' "$out" "$state"
}
income fresh | run income-fresh --save "$root/tests/data/saves/fresh.json"
income mid-game consent | run income-mid --save "$root/tests/data/saves/mid_game.json"
income late-game consent | run income-late --save "$root/tests/data/saves/late_game.json"
{
    printf 'frames 60\nadvance 2\nframes 30\nscreenshot %s/tutorial.step-0-tap.png\n' "$out"
    printf 'tap 15\nframes 10\nscreenshot %s/tutorial.step-1-world-arrow.png\n' "$out"
    printf 'popup IncomeObjects\nframes 30\nscreenshot %s/tutorial.step-1-light-up.png\n' "$out"
    printf 'click %s\nframes 10\ntap 80\nframes 10\nscreenshot %s/tutorial.step-2-five-objects.png\n' "$slot" "$out"
    printf 'click %s\nframes 5\nclick %s\nframes 5\nclick %s\nframes 5\nclick %s\nframes 10\n' \
        "$slot" "$slot" "$slot" "$slot"
    printf 'click Shell/Popups/IncomeObjects/Window/Close\nframes 30\n'
    printf 'screenshot %s/tutorial.step-3-research-arrow.png\n' "$out"
    # The arrow's button opens the research screen, where the first research is lit; started, and
    # finished when its 30 s are up, it ends the tutorial and the overlay leaves.
    cell='Shell/Popups/Researches/Window/List/Content/Cell[0]'
    printf 'click Canvas/Menu/Buttons/Research\nframes 30\ntap 100\nframes 10\n'
    printf 'screenshot %s/tutorial.step-3-research-light-up.png\n' "$out"
    printf 'click %s/Invent\nframes 40\nadvance 31\nframes 40\n' "$cell"
    printf 'screenshot %s/tutorial.end.png\nquit\n' "$out"
} | run tutorial --save "$root/tests/data/saves/fresh.json"
# The main screen's own states, from the mid-game save: the more panel open, a tap's label and
# icon in flight, Heaven, the world of each age, and a big bang under way (the bars hidden).
{
    printf 'frames 60\nadvance 2\nframes 30\nclick Shell/Popups/PrivacyPolicyPopup/Window/Accept\nframes 30\n'
    # The login calendar that opened at the start is closed first.
    printf 'back\nframes 30\n'
    printf 'click Canvas/Menu/Buttons/More\nframes 30\nscreenshot %s/main-screen.more-open.png\n' "$out"
    printf 'click Canvas/Menu/Buttons/More\nframes 40\n'
    printf 'click Canvas/TapArea\nframes 12\nscreenshot %s/main-screen.mid-flight.png\nframes 60\n' "$out"
    printf 'scene heaven\nframes 90\nscreenshot %s/main-screen.heaven.png\nscene main\nframes 90\n' "$out"
    for age in $(seq 1 15); do
        printf 'world %d\nframes 3\nscreenshot %s/main-screen.world-age-%02d.png\n' "$age" "$out" "$age"
    done
    printf 'bigbang-start\nframes 30\nscreenshot %s/main-screen.big-bang.png\nquit\n' "$out"
} | run main --save "$root/tests/data/saves/mid_game.json"

# The research screen from the age-3 save: as it opens, with a research running (the second
# family's, in this save), and without; the age screen and the new-age presentation.
{
    printf 'frames 60\nadvance 2\nframes 30\nclick Shell/Popups/PrivacyPolicyPopup/Window/Accept\nframes 30\n'
    printf 'popup Researches\nframes 30\nadvance 1\nscreenshot %s/researches.age-3-running.png\n' "$out"
    printf 'accelerate 12\nadvance 1\nframes 30\nscreenshot %s/researches.age-3.png\n' "$out"
    printf 'popup Age\nframes 30\nscreenshot %s/age.age-3.png\n' "$out"
    printf 'popup NewAgePresentation\nframes 40\nscreenshot %s/new-age.age-3.png\nquit\n' "$out"
} | run researches --save "$root/tests/data/saves/mid_game.json"

# The research and age screens at the age-3 save's own time (an earlier clock would put every
# research's start in the future): the age screen with its age running, finished for gems, the
# new-age presentation, then the research list of the new age as it opens, a research started
# (its finish, video and cancel buttons, its bar filling) and the cancel question.
{
    printf 'frames 60\nadvance 2\nframes 30\nclick Shell/Popups/PrivacyPolicyPopup/Window/Accept\nframes 30\nback\nframes 30\n'
    printf 'popup Age\nframes 30\nscreenshot %s/age.own-time-running.png\n' "$out"
    printf 'click Shell/Popups/Age/Window/Accelerate\nframes 60\nscreenshot %s/new-age.own-time.png\n' "$out"
    printf 'click Shell/Popups/NewAgePresentation/Window/Continue\nframes 60\nclick Shell/Reward/Dim\nframes 30\nback\nframes 30\n'
    printf 'popup Researches\nframes 30\nscreenshot %s/researches.own-time-open.png\n' "$out"
    printf 'click Shell/Popups/Researches/Window/List/Content/Cell[0]/Invent/Button\nframes 10\nadvance 30\nframes 10\n'
    printf 'screenshot %s/researches.own-time-running.png\n' "$out"
    printf 'click Shell/Popups/Researches/Window/List/Content/Cell[0]/Cancel/Button\nframes 30\n'
    printf 'screenshot %s/researches.cancel-question.png\nquit\n' "$out"
} | run researches-own-time --save "$root/tests/data/saves/mid_game.json" --clock 1800002700

# A research short enough to finish for a research ticket (under five seconds), from the late-game
# save: the skill tree chosen again for every research-time skill (43 seconds off each research),
# a big bang to start a run whose first researches are that short, the first objects bought with
# taps and five research tickets bought in the tickets shop; the research screen with the cells'
# ticket buttons, then after one was pressed (the research done at once, a ticket spent).
cell='Shell/Popups/Researches/Window/List/Content/Cell[0]'
{
    printf 'frames 60\nadvance 2\nframes 30\nclick Shell/Popups/PrivacyPolicyPopup/Window/Accept\nframes 30\nback\nframes 30\n'
    printf 'reset-skills-gems\n'
    for skill in 22 31 41 53 61 71 81 92 101 111 121 132 141 151 161 172; do
        printf 'skill %d\n' "$skill"
    done
    printf 'bigbang\nframes 60\nadvance 5\nframes 60\ntap 400\nbuy 1 max\nadvance 60\ntap 400\nbuy 1 max\n'
    printf 'shop-buy 6 2\nawait 10\nframes 30\nclick Shell/Reward/Dim\nframes 30\n'
    printf 'popup Researches\nframes 40\nscreenshot %s/researches.skip-for-ticket.png\n' "$out"
    printf 'click %s/Skip/Button\nframes 60\nitems\nscreenshot %s/researches.skipped-for-ticket.png\nquit\n' "$cell" "$out"
} | run research-ticket --save "$root/tests/data/saves/late_game.json" --clock 1800172800

# The species screen from the age-3 save and the unlock banner of a species a research brings:
# the save is changed so that the research of the sixth species is still running and finishes
# seven seconds into the run.
python3 - "$root/tests/data/saves/mid_game.json" "$work/species_save.json" <<'PY'
import json, sys
save = json.load(open(sys.argv[1]))
save["Player"]["UnlockedSpecies"] = [s for s in save["Player"]["UnlockedSpecies"] if s != 6]
for research in save["Researches"]:
    if research["Id"] == 3002:
        research["HaveAddedSpecieId"] = False
        research["InventionStartTimestamp"] = 1800002700 + 7 - research["CalculatedInventionTime"]
json.dump(save, open(sys.argv[2], "w"))
PY
{
    printf 'frames 60\nadvance 2\nframes 30\nclick Shell/Popups/PrivacyPolicyPopup/Window/Accept\nframes 30\nback\nframes 30\n'
    printf 'popup Species\nframes 40\nscreenshot %s/species.age-3.png\nback\nframes 30\n' "$out"
    printf 'advance 2.5\nframes 20\nscreenshot %s/species.unlock-banner.png\nquit\n' "$out"
} | run species --save "$work/species_save.json" --clock 1800002700

# The skill tree after a big bang (level 7, a skill chosen on every level): as it opens, after the
# reset for gems, and with a skill chosen again.
{
    printf 'frames 60\nadvance 2\nframes 30\nclick Shell/Popups/PrivacyPolicyPopup/Window/Accept\nframes 30\nback\nframes 30\n'
    printf 'popup Skills\nframes 40\nscreenshot %s/skills.after-big-bang-full.png\n' "$out"
    printf 'click Shell/Popups/Skills/Window/ResetForGems\nframes 30\nclick Shell/Popups/ConfirmPopup/Window/Yes\nframes 30\n'
    printf 'screenshot %s/skills.after-big-bang-reset.png\n' "$out"
    printf 'click Shell/Popups/Skills/Window/Content/List/Content/Cell[0]/Open/Skills/Skill[1]\nframes 30\n'
    printf 'click Shell/Popups/ConfirmPopup/Window/Yes\nframes 30\nscreenshot %s/skills.after-big-bang-chosen.png\nquit\n' "$out"
} | run skills --save "$root/tests/data/saves/after_big_bang.json"

# The shell's layers over the first screen: the local video service's picture while a video
# plays, and the alert toast of a refused coupon.
printf 'frames 60\nadvance 2\nvideo gallery\nframes 60\nscreenshot %s/test-video.playing.png\nquit\n' "$out" | run video
printf 'frames 60\nadvance 2\ncoupon ABC\nframes 20\nscreenshot %s/alert.coupon-refused.png\nquit\n' "$out" | run alert

# Names and chat lines of other players in every script the fonts draw, as a leaderboard over a
# chat panel (the window's text-samples sheet).
printf 'frames 60\nadvance 2\ntext-samples\nframes 5\nscreenshot %s/text-samples.every-script.png\nquit\n' "$out" \
    | run text
# The settings screens from the mid-game save, offline: the panel in both notations (the purses
# behind it change form), the language list, the notification settings and the coupon entry (the
# remote configuration offers it); in a build with the development tools, the debug panel with its
# frame-time counter.
printf '{"RemoteConfig": {"redeem_codes_enabled": true}}\n' >"$work/coupons.json"
settings=Shell/Popups/Settings/Window
{
    printf 'frames 60\nadvance 2\nframes 30\nclick Shell/Popups/PrivacyPolicyPopup/Window/Accept\nframes 30\n'
    printf 'popup Settings\nframes 30\nscreenshot %s/settings.metric.png\n' "$out"
    printf 'click %s/Content/Notation/Button\nframes 30\nscreenshot %s/settings.scientific.png\n' "$settings" "$out"
    printf 'click %s/Content/Language/Button\nframes 50\nscreenshot %s/language-list.mid-game.png\n' "$settings" "$out"
    printf 'click Shell/Popups/ChooseLanguagePopup/Window/Close\nframes 50\n'
    printf 'click %s/Content/Buttons/Notifications\nframes 50\n' "$settings"
    printf 'screenshot %s/notification-settings.mid-game.png\n' "$out"
    printf 'click Shell/Popups/NotificationSettings/Window/Close\nframes 50\n'
    printf 'click %s/Content/Buttons/Coupon\nframes 50\nscreenshot %s/coupon-entry.mid-game.png\nquit\n' \
        "$settings" "$out"
} | run settings --save "$root/tests/data/saves/mid_game.json" --services "$work/coupons.json"
if printf 'debug list\nquit\n' | "$game" --offscreen --data-dir "$work/debug-probe" --script - 2>/dev/null \
    | grep -q '^debug values'; then
    printf 'frames 60\nadvance 2\ndebug panel\nframes 30\nscreenshot %s/debug-panel.development.png\nquit\n' "$out" \
        | run debug
fi
# The items. A late game whose inventory holds some of every item the player can own, made from
# the stored late-game save; the inventory's icons are in id order, so the kinds are at fixed
# places: a generic item (0), the auto-clicker (1), a package (2), a multiplier stack (5) and the
# research bot (14).
full_save=$work/full_inventory.json
python3 - "$root/tests/data/saves/late_game.json" "$full_save" <<'PYTHON'
import json, sys
save = json.load(open(sys.argv[1]))
owned = {7: 780, 50: 6, 52: 12, 53: 3, 60: 4, 80: 166, 88: 25, 116: 2, 117: 1, 119: 9, 120: 40, 121: 35,
         122: 12, 123: 7, 124: 2, 311: 5, 312: 1, 331: 3}
save["Player"]["SaveAbleInventory"]["ItemIdToAmount"] = {str(k): float(v) for k, v in owned.items()}
json.dump(save, open(sys.argv[2], "w"))
PYTHON
printf 'frames 60\nadvance 2\nframes 30\npopup Inventory\nframes 40\nscreenshot %s/inventory.fresh.png\nquit\n' \
    "$out" | run inventory-fresh --save "$root/tests/data/saves/fresh.json"
{
    printf 'frames 60\nadvance 2\nframes 30\nclick Shell/Popups/PrivacyPolicyPopup/Window/Accept\nframes 30\n'
    printf 'popup Inventory\nframes 40\nscreenshot %s/inventory.full.png\n' "$out"
    for kind in 0:generic 1:auto-clicker 2:package 5:multiplier-stack 14:research-bot; do
        printf 'click Shell/Popups/Inventory/Window/Panel/Body/Area/Grid/Content/Item[%s]\nframes 40\n' "${kind%%:*}"
        printf 'screenshot %s/item-popup.%s.png\nclick Shell/Popups/ItemPopup/Window/Close\nframes 30\n' \
            "$out" "${kind#*:}"
    done
    printf 'popup Trophies\nframes 40\nscreenshot %s/trophies.late-game.png\nback\nframes 30\n' "$out"
    # A small chest opened from its popup: the reward of one item; then every cosmic chest at once.
    printf 'popup Inventory\nframes 40\nclick Shell/Popups/Inventory/Window/Panel/Body/Area/Grid/Content/Item[2]\n'
    printf 'frames 40\nclick Shell/Popups/ItemPopup/Window/Buttons/Action\nframes 40\n'
    printf 'screenshot %s/reward.one-item.png\nframes 40\nclick Shell/Reward/Dim\nframes 40\n' "$out"
    printf 'item-use 53 all\nitem-use 52 all\nframes 40\nscreenshot %s/reward.many-items.png\nquit\n' "$out"
} | run items --save "$full_save" --seed 5
# The income objects screen with a timed multiplier running: the late game with its inventory, two
# Jules multipliers used from it (the second lengthens the first), the screen's modifier bar.
{
    printf 'frames 60\nadvance 2\nframes 30\nclick Shell/Popups/PrivacyPolicyPopup/Window/Accept\nframes 30\n'
    printf 'back\nframes 30\nitem-use 80 2\nframes 10\npopup IncomeObjects\nframes 30\nadvance 1.5\n'
    printf 'screenshot %s/income-objects.late-game-modifier-running.png\nquit\n' "$out"
} | run income-modifiers --save "$full_save"
# The crafts screen: the full late-game player, with thirty star crystals more, on the packaged
# game data (the stored saves predate the crafts): each tab (Trophies has no recipes), and
# Exchange with recipe 3 just crafted and cooling down.
crafts_save=$work/crafts.json
python3 - "$full_save" "$build/resources/player/default_game_data.json" "$crafts_save" <<'PYTHON'
import json, sys
save = json.load(open(sys.argv[2]))
save["Player"] = json.load(open(sys.argv[1]))["Player"]
save["Player"]["SaveAbleInventory"]["ItemIdToAmount"]["331"] = 33.0
json.dump(save, open(sys.argv[3], "w"))
PYTHON
tabs=Shell/Popups/Crafts/Window/Content/Tabs
{
    printf 'frames 60\nadvance 2\nframes 30\nclick Shell/Popups/PrivacyPolicyPopup/Window/Accept\nframes 30\n'
    printf 'popup Crafts\nframes 40\nscreenshot %s/crafts.materials.png\n' "$out"
    for tab in Trophies Exchange Specials; do
        printf 'click %s/%s\nframes 20\nscreenshot %s/crafts.%s.png\n' "$tabs" "$tab" "$out" "${tab,,}"
    done
    # The five gems of the craft are presented first and tapped away.
    printf 'craft 3\nframes 40\nclick Shell/Reward/Dim\nframes 30\nclick %s/Exchange\nframes 30\n' "$tabs"
    printf 'screenshot %s/crafts.exchange-cooldown.png\nquit\n' "$out"
} | run crafts --save "$crafts_save"
# The daily loop's screens over the age-3 save (its tutorial is done): the login calendar on its
# first day; the daily tasks fresh, then with two tasks claimed and the first chest ready.
daily() {
    printf 'frames 60\nadvance 2\nframes 30\nclick Shell/Popups/PrivacyPolicyPopup/Window/Accept\nframes 30\n'
    printf 'popup DailyCalendar\nframes 60\nscreenshot %s/daily-calendar.day-1.png\nback\nframes 30\n' "$out"
    printf 'popup DailyTasks\nframes 60\nscreenshot %s/daily-tasks.fresh.png\nback\nframes 30\n' "$out"
    printf 'tap 600\nclaim-task 1\nskip-task 2\npopup DailyTasks\nframes 60\n'
    printf 'screenshot %s/daily-tasks.milestone-ready.png\nquit\n' "$out"
}
daily | run daily --save "$root/tests/data/saves/mid_game.json"
# The calendar on its last day: the same save with days 1 to 6 claimed.
sed 's/"ClaimedDailyLoginCalendar":null/"ClaimedDailyLoginCalendar":[1,2,3,4,5,6]/; s/"CurrentDailyLoginCalendarDay":0/"CurrentDailyLoginCalendarDay":7/' \
    "$root/tests/data/saves/mid_game.json" >"$work/day-7.json"
printf 'frames 60\nadvance 2\nframes 30\nclick Shell/Popups/PrivacyPolicyPopup/Window/Accept\nframes 60\nscreenshot %s/daily-calendar.day-7.png\nquit\n' \
    "$out" | run day7 --save "$work/day-7.json"

# The goals of a fresh game (the stored saves predate its quests and achievements): quest 1
# claimable after 600 taps; then the tapping chain at its second level, claimable, and its third
# not yet reached, after the first level was claimed.
goals() {
    printf 'frames 60\nadvance 2\nframes 30\ntap 600\npopup Quests\nframes 60\n'
    printf 'screenshot %s/quests.some-claimable.png\nback\nframes 30\n' "$out"
    printf 'popup Achievements\nframes 60\nscreenshot %s/achievements.first-star.png\nback\nframes 30\n' "$out"
    printf 'tap 30000\nclaim-achievement 11\nadvance 3\nclick Shell/Reward\nframes 30\nadvance 3\nclick Shell/Reward\n'
    printf 'frames 30\npopup Achievements\nframes 60\nscreenshot %s/achievements.next-stars.png\nquit\n' "$out"
}
goals | run goals

# Logged in to the development backend.
# Its enhance attempts succeed, then fail (the soul's pictures show one of each).
"$server" --enhance-outcomes 1,2 >"$work/server.out" 2>&1 &
server_pid=$!
url=
for _ in $(seq 1 100); do
    url=$(sed -n 's/^Serving the development backend at //p' "$work/server.out")
    [ -n "$url" ] && break
    sleep 0.1
done
if [ -z "$url" ]; then
    echo "gallery: the development backend did not start" >&2
    exit 1
fi
printf 'frames 60\nadvance 2\nlogin\nawait 30\nframes 60\nscreenshot %s/main-screen.logged-in.png\nquit\n' "$out" \
    | run online --backend "$url"
if [ -f "$work/online.out" ] && ! grep -q '^login true' "$work/online.out"; then
    echo "gallery: the log-in to the development backend failed; see $out/main-screen.logged-in.png" >&2
    exit 1
fi
printf 'frames 60\nadvance 2\nlogin\nawait 30\npopup Settings\nframes 30\nscreenshot %s/settings.logged-in.png\nquit\n' \
    "$out" | run online-settings --backend "$url"

# The big bang panel logged in while the experience event of the development backend runs: the
# event's values in brackets.
{
    printf 'frames 60\nadvance 2\nframes 30\nclick Shell/Popups/PrivacyPolicyPopup/Window/Accept\nframes 30\n'
    printf 'login\nawait 30\nframes 30\npopup BigBang\nframes 30\nscreenshot %s/big-bang.logged-in-event.png\nquit\n' "$out"
} | run online-bigbang --backend "$url" --save "$root/tests/data/saves/mid_game.json"

# The quests screen logged in while the development backend's quest event runs: the events tab
# with the event's unlocked quests (the later ones wait for the first).
{
    printf 'frames 60\nadvance 2\nframes 30\nclick Shell/Popups/PrivacyPolicyPopup/Window/Accept\nframes 30\n'
    printf 'back\nframes 30\nlogin\nawait 30\nframes 30\nclick Canvas/Menu/Buttons/Quests\nframes 40\n'
    printf 'click Shell/Popups/Quests/Window/Content/Tabs/Events\nawait 30\nframes 40\n'
    printf 'screenshot %s/quests.events-tab.png\nquit\n' "$out"
} | run online-quests --backend "$url" --save "$root/tests/data/saves/mid_game.json"
# The soul of the god from the late-game save logged in (the backend's users start with enhance
# stones): Heaven's buttons, the enhance screen empty, with a stone and a booster dragged into
# their slots, after a success and after a failure (the answers' banners), and the statistics.
enhance=Shell/Popups/SoulOfTheGodEnhancePanel/Window
slot_stone() {
    printf 'drag %s/Content/Items/Icon[0] %s/Content/Slots/Stone 20\nframes 5\n' "$enhance" "$enhance"
}
{
    # The crafts save's start shows the welcome flash sale over the consent.
    printf 'frames 60\nadvance 2\nframes 30\nclick Shell/Popups/FlashSalePopup/Window/Close\nframes 30\n'
    printf 'click Shell/Popups/PrivacyPolicyPopup/Window/Accept\nframes 30\n'
    printf 'login\nawait 30\nframes 30\nscene heaven\nframes 90\n'
    printf 'screenshot %s/heaven.feature-buttons.png\n' "$out"
    printf 'click HeavenButtons/SoulOfTheGod\nframes 40\nscreenshot %s/soul-enhance.empty.png\n' "$out"
    slot_stone
    printf 'drag %s/Content/Items/Icon[2] %s/Content/Slots/Booster 20\nframes 10\n' "$enhance" "$enhance"
    printf 'screenshot %s/soul-enhance.stones-slotted.png\n' "$out"
    printf 'click %s/Enhance\nframes 2\nawait 10\nframes 30\nscreenshot %s/soul-enhance.success.png\nframes 180\n' \
        "$enhance" "$out"
    slot_stone
    printf 'click %s/Enhance\nframes 2\nawait 10\nframes 30\nscreenshot %s/soul-enhance.failure.png\nframes 180\n' \
        "$enhance" "$out"
    printf 'popup SoulOfTheGodStatistics\nframes 40\nscreenshot %s/soul-statistics.logged-in.png\nquit\n' "$out"
} | run soul --backend "$url" --save "$crafts_save"
# The social screens logged in to the development backend, which gives every new player four
# friends, a mailbox with a message of each kind and full rankings: the friends panel from the
# more menu, the user picker, the mailbox from its top and scrolled down, and each ranking tab.
{
    printf 'frames 60\nadvance 2\nframes 30\nclick Shell/Popups/PrivacyPolicyPopup/Window/Accept\nframes 30\n'
    printf 'back\nframes 30\nlogin\nawait 30\nframes 30\n'
    printf 'click Canvas/Menu/Buttons/More\nframes 30\nclick Canvas/Menu/More/Friends\nawait 10\nframes 60\n'
    printf 'screenshot %s/friends.dev-backend.png\n' "$out"
    printf 'click Shell/Popups/FriendsListPanel/Window/Panel/Close\nframes 40\n'
    printf 'popup UserListPopup\nawait 10\nframes 40\nscreenshot %s/user-picker.friends.png\nback\nframes 30\n' "$out"
    printf 'popup Mailbox\nawait 10\nframes 40\nscreenshot %s/mailbox.dev-backend.png\n' "$out"
    printf 'drag Shell/Popups/Mailbox/Window/Content/List 540,300 20\nframes 40\n'
    printf 'screenshot %s/mailbox.invitations.png\nback\nframes 30\n' "$out"
    printf 'popup Leaderboard\nawait 10\nframes 40\nscreenshot %s/leaderboard.hall-of-fame.png\n' "$out"
    printf 'click Shell/Popups/Leaderboard/Window/Content/Tabs/Weekly\nawait 10\nframes 40\n'
    printf 'screenshot %s/leaderboard.weekly.png\nquit\n' "$out"
} | run social --backend "$url" --save "$root/tests/data/saves/mid_game.json"
# Offline: the friends button's failed log-in, and the ranking without a ranking.
{
    printf 'frames 60\nadvance 2\nframes 30\nclick Shell/Popups/PrivacyPolicyPopup/Window/Accept\nframes 30\n'
    printf 'back\nframes 30\nclick Canvas/Menu/Buttons/More\nframes 30\nclick Canvas/Menu/More/Friends\n'
    printf 'await 10\nframes 20\nscreenshot %s/friends.offline.png\nframes 200\n' "$out"
    printf 'popup Leaderboard\nawait 10\nframes 40\nscreenshot %s/leaderboard.offline.png\nquit\n' "$out"
} | run social-offline --save "$root/tests/data/saves/mid_game.json"
# The chat panel logged in to the development backend, whose chats hold other players' messages
# (several lengths, emoji, typed markup, a long nickname); the games share them through it.
printf '{"DatabaseServer":"backend"}\n' >"$work/chat-services.json"
chat_start() {
    printf 'frames 60\nadvance 2\nframes 30\nclick Shell/Popups/PrivacyPolicyPopup/Window/Accept\nframes 30\nback\n'
    printf 'frames 30\nlogin\nawait 30\n'
}
{
    chat_start
    printf 'chat open global\nchat await global gg --within 10\n'
    printf 'chat send global Hello from the gallery :smile: <b>typed, not bold</b>\nframes 30\n'
    printf 'chat await global Hello from the gallery :smile: <b>typed, not bold</b> --within 10\n'
    printf 'popup CloudChat\nframes 60\nscreenshot %s/chat.global.png\n' "$out"
    printf 'click Shell/Popups/CloudChat/Window/Content/Input/Emojis\nframes 20\n'
    printf 'click Shell/Popups/CloudChat/Window/Content/Picker/Grid/Emoji[11]\nframes 10\n'
    printf 'screenshot %s/chat.emoji-picker.png\nquit\n' "$out"
} | run chat-global --backend "$url" --save "$root/tests/data/saves/mid_game.json" --services "$work/chat-services.json"
{
    chat_start
    printf 'guild join guild-dev\nawait 30\nchat open guild\n'
    printf 'chat await guild Party opens tonight, bring stardust :party: --within 10\n'
    printf 'popup CloudChat\nframes 30\nclick Shell/Popups/CloudChat/Window/Content/Tabs/Tab[1]\nframes 60\n'
    printf 'screenshot %s/chat.guild.png\nquit\n' "$out"
} | run chat-guild --backend "$url" --save "$root/tests/data/saves/mid_game.json" --services "$work/chat-services.json"

# The profile, the nickname popup and the avatars panel from the age-3 save: offline (the local
# player without a record) and logged in (opened from the more menu as a player does), with the
# frames tab as a player without VIP sees it.
profile_start='frames 60\nadvance 2\nframes 30\nclick Shell/Popups/PrivacyPolicyPopup/Window/Accept\nframes 30\nback\nframes 30\n'
profile_open='click Canvas/Menu/Buttons/More\nframes 30\nclick Canvas/Menu/More/Statistics\nframes 30\nawait 30\nframes 30\n'
{
    printf "$profile_start"
    printf 'popup Statistics\nframes 30\nscreenshot %s/profile.offline.png\n' "$out"
    printf 'click Shell/Popups/Statistics/Window/Content/Buttons/Basic/ChangeNick\nframes 30\n'
    printf 'screenshot %s/nickname-popup.offline.png\nquit\n' "$out"
} | run profile-offline --save "$root/tests/data/saves/mid_game.json"
{
    printf "$profile_start"
    printf 'login\nawait 30\nframes 30\n'
    printf "$profile_open"
    printf 'screenshot %s/profile.logged-in.png\n' "$out"
    printf 'click Shell/Popups/Statistics/Window/Content/Buttons/Basic/ChangeAvatar\nframes 40\n'
    printf 'screenshot %s/avatars.logged-in.png\n' "$out"
    printf 'click Shell/Popups/Avatars/Window/Panel/Body/Top/GoToFrames\nframes 30\n'
    printf 'screenshot %s/avatars.frames-not-vip.png\nquit\n' "$out"
} | run profile-online --backend "$url" --save "$root/tests/data/saves/mid_game.json"

# The profile of a VIP player: the frames tab open to every frame, and a friend's profile with all
# of its statistics and the change since the day before (Ava's, opened from her gift in the mail).
{
    printf "$profile_start"
    printf 'login\nawait 30\nframes 30\nbuy-vip\nawait 30\nframes 30\n'
    printf "$profile_open"
    printf 'screenshot %s/profile.vip.png\n' "$out"
    printf 'click Shell/Popups/Statistics/Window/Content/Buttons/Basic/ChangeAvatar\nframes 40\n'
    printf 'click Shell/Popups/Avatars/Window/Panel/Body/Top/GoToFrames\nframes 30\n'
    printf 'screenshot %s/avatars.frames-vip.png\nclick Shell/Popups/Avatars/Window/Panel/Close\nframes 30\n' "$out"
    printf 'click Shell/Popups/Statistics/Window/Close\nframes 30\npopup Mailbox\nawait 10\nframes 40\n'
    printf 'click Shell/Popups/Mailbox/Window/Content/List/Content/Cell[0]/Avatar/View\nawait 10\nframes 40\n'
    printf 'screenshot %s/profile.friend-statistics.png\nquit\n' "$out"
} | run profile-vip --backend "$url" --save "$root/tests/data/saves/mid_game.json"

# The hell mine from Heaven's button, logged in to the development backend's green mine: fresh, with
# a ground dug and a stone hit, after the descent to floor 2, the players' window of the social bar
# (the friends on floors 7, 3 and 1), the stamina panel and the mine crafts.
mine=Shell/Popups/HellMinePopup/Window
{
    printf 'frames 60\nadvance 2\nframes 30\nclick Shell/Popups/PrivacyPolicyPopup/Window/Accept\nframes 30\n'
    printf 'back\nframes 30\nlogin\nawait 30\nconfig HellMine\nawait 10\nscene heaven\nframes 90\n'
    printf 'screenshot %s/heaven.mine-button.png\n' "$out"
    printf 'click HeavenButtons/HellMine\nawait 10\nframes 60\nscreenshot %s/hell-mine.fresh.png\n' "$out"
    printf 'click %s/Content/Field/Slot[0]\nawait 10\nframes 30\nclick Shell/Reward/Dim\nframes 30\n' "$mine"
    printf 'click %s/Content/Field/Slot[2]\nawait 10\nframes 30\n' "$mine"
    printf 'click %s/Content/Field/Slot[7]\nawait 10\nframes 30\n' "$mine"
    printf 'click %s/Content/Field/Slot[4]\nawait 10\nframes 30\nclick Shell/Reward/Dim\nframes 30\n' "$mine"
    printf 'screenshot %s/hell-mine.mid-dig.png\n' "$out"
    printf 'click %s/Content/Field/Slot[4]\nawait 10\nframes 60\nscreenshot %s/hell-mine.after-descent.png\n' \
        "$mine" "$out"
    printf 'click %s/Content/SocialBar/Segment[2]/Tap\nframes 40\nscreenshot %s/hell-mine.social-bar.png\n' \
        "$mine" "$out"
    printf 'click %s/Players/Panel/Exit\nframes 40\nclick %s/Content/Stamina/Toggle\nframes 30\n' "$mine" "$mine"
    printf 'screenshot %s/hell-mine.stamina-panel.png\nclick %s/StaminaPanel/Panel/Close\nframes 30\n' "$out" "$mine"
    printf 'popup MineCrafts\nframes 40\nscreenshot %s/mine-crafts.png\nquit\n' "$out"
} | run hell-mine --backend "$url" --save "$root/tests/data/saves/late_game.json"

# The guild party logged in to the development backend from the age-3 save (fifteen stardust):
# the Stargazers' running party entered from its Heaven button, with stardust dragged onto the
# zone, the reached milestone, the season ranking and its rewards, the guild ranking; then, in a
# guild of the player's own, the party before anybody opened it.
party_window=Shell/Popups/GuildPartyPopup/Window
{
    printf 'frames 60\nadvance 2\nframes 30\nclick Shell/Popups/PrivacyPolicyPopup/Window/Accept\nframes 30\n'
    printf 'back\nframes 30\nlogin\nawait 30\nguild join guild-dev\nawait 30\nscene heaven\nframes 90\n'
    printf 'click GuildPartyButtons/GuildPartyPlace/GuildParty\nawait 10\nframes 60\n'
    printf 'drag %s/Content/Items/Icon[0] %s/Content/Zone/Slot 20\nframes 30\n' "$party_window" "$party_window"
    printf 'screenshot %s/guild-party.running.png\n' "$out"
    printf 'click %s/Milestones\nframes 40\nscreenshot %s/guild-party-milestones.reached.png\n' "$party_window" "$out"
    printf 'click Shell/Popups/Milestones/Window/Close\nframes 40\n'
    printf 'click %s/Ranking\nawait 10\nframes 40\nscreenshot %s/guild-ranking.party-season.png\n' "$party_window" "$out"
    printf 'click Shell/Popups/GuildLeaderboardParty/Window/Rewards\nframes 40\n'
    printf 'screenshot %s/ranking-rewards.season.png\nback\nframes 40\n' "$out"
    printf 'popup GuildLeaderboard\nawait 10\nframes 40\nscreenshot %s/guild-ranking.experience.png\n' "$out"
    printf 'click Shell/Popups/GuildLeaderboard/Window/Close\nframes 40\n'
    printf 'screenshot %s/heaven.guild-party-running.png\n' "$out"
    printf 'guild leave\nawait 30\ncoupon GUILDGEMS\nawait 10\nframes 120\nclick Shell/Reward/Dim\nframes 60\n'
    # The coupon's reward overlay comes up over Heaven late: it is tapped away once more.
    printf 'guild create Lanterns LAN\nawait 30\nframes 60\nclick Shell/Reward/Dim\nframes 60\n'
    printf 'screenshot %s/heaven.guild-party-to-open.png\n' "$out"
    printf 'popup GuildPartyPopup\nawait 10\nframes 60\nscreenshot %s/guild-party.before.png\nquit\n' "$out"
} | run guild-party --backend "$url" --save "$root/tests/data/saves/mid_game.json"

# The free gifts floating over the main screen of the mid-game save (an x5 gift, a plain one and the
# review prompt), the gift popup an x5 gift opens while a video is ready, and the review prompt;
# then the same popup with three video tickets owned (its button pays with a ticket).
tickets_save=$work/video_tickets.json
python3 - "$root/tests/data/saves/mid_game.json" "$tickets_save" <<'PYTHON'
import json, sys
save = json.load(open(sys.argv[1]))
save["Player"]["SaveAbleInventory"]["ItemIdToAmount"]["151"] = 3.0
json.dump(save, open(sys.argv[2], "w"))
PYTHON
{
    printf 'frames 60\nadvance 2\nframes 30\nclick Shell/Popups/PrivacyPolicyPopup/Window/Accept\nframes 30\n'
    printf 'back\nframes 30\ngift-offer 1\ngift-offer 3\napp-review-prompt\nframes 60\n'
    printf 'screenshot %s/floating-gifts.mid-game.png\n' "$out"
    printf 'click Canvas/Gifts/Slot[0]/Icon\nframes 40\nscreenshot %s/gift-popup.video-ready.png\n' "$out"
    printf 'back\nframes 60\nclick Canvas/Gifts/Slot[2]/Icon\nframes 40\nscreenshot %s/app-review.prompt.png\nquit\n' "$out"
} | run rewards-gifts --save "$root/tests/data/saves/mid_game.json"
{
    printf 'frames 60\nadvance 2\nframes 30\nclick Shell/Popups/PrivacyPolicyPopup/Window/Accept\nframes 30\n'
    printf 'back\nframes 30\npopup Gift\nframes 40\nscreenshot %s/gift-popup.ticket-owned.png\nback\nframes 30\n' "$out"
    printf 'video-button\nframes 30\nscreenshot %s/video-button.ticket-owned.png\nquit\n' "$out"
} | run rewards-tickets --save "$tickets_save"
# The video reward button on its sheet: a video ready, then with its cooldown running.
{
    printf 'frames 60\nadvance 2\nframes 30\nclick Shell/Popups/PrivacyPolicyPopup/Window/Accept\nframes 30\n'
    printf 'back\nframes 30\nvideo-button\nframes 30\nscreenshot %s/video-button.video-ready.png\n' "$out"
    printf 'video-button 5400\nframes 30\nscreenshot %s/video-button.cooldown.png\nquit\n' "$out"
} | run rewards-video-button --save "$root/tests/data/saves/mid_game.json"
# A character's dialog on the fresh game (the tutorial's first lines), and an NPC offer for a video
# from the save that holds the offers.
{
    printf 'frames 60\nadvance 2\nframes 30\ndialog 1 TUTORIAL_WELCOME TUTORIAL_FIRST_OBJECT\nframes 90\n'
    printf 'screenshot %s/npc-dialog.first-line.png\nclick Canvas/Npc/Panel\nframes 40\n' "$out"
    printf 'screenshot %s/npc-dialog.second-line.png\nquit\n' "$out"
} | run rewards-npc --save "$root/tests/data/saves/fresh.json"
{
    printf 'frames 60\nadvance 2\nframes 30\nclick Shell/Popups/PrivacyPolicyPopup/Window/Accept\nframes 30\n'
    printf 'back\nframes 30\npopup SpecialOffer\nframes 40\nscreenshot %s/npc-offer.video.png\nquit\n' "$out"
} | run rewards-npc-offer --save "$root/tests/data/saves/late_game_week.json"

# The shops from the week-long save: the shop that the top bar's button opens on its gem packs,
# with the piggy bank empty and (after gems were spent) full, VIP not bought and bought (offline,
# its registration waits), the goods with a sold-out helper, the avatars, the limited offers; then
# a flash sale with its countdown.
# Scrolls the shop's store products down to their end, the VIP contract: five drags up the
# middle of the list (the scroll stops at the end).
scroll_to_vip() {
    for _ in 1 2 3 4 5; do printf 'drag 540,500 540,1600 20\nframes 20\n'; done
}
shopping() {
    local shop=Shell/Popups/Shop/Window/Content gems=Shell/Popups/Shop/Window/Content/Panels/InAppPayments/View/Content
    local goods=Shell/Popups/Shop/Window/Content/Panels/Basic/View/Content
    printf 'frames 60\nadvance 2\nframes 30\nclick Shell/Popups/PrivacyPolicyPopup/Window/Accept\nframes 30\n'
    # The flash sale due at the start lies beneath the consent.
    printf 'click Shell/Popups/FlashSalePopup/Window/Close\nframes 30\n'
    printf 'click Canvas/Bar/Shop\nframes 40\nscreenshot %s/shop.gems.piggy-bank-empty.png\n' "$out"
    scroll_to_vip
    printf 'screenshot %s/shop.gems.vip-not-bought.png\nclick %s/Vip/Buy\nframes 40\n' "$out" "$gems"
    # The contract kept in view after the purchase.
    scroll_to_vip
    printf 'screenshot %s/shop.gems.vip-bought.png\nclick %s/Tabs/Basic\nframes 40\n' "$out" "$shop"
    printf 'screenshot %s/shop.goods.png\n' "$out"
    # The helpers scrolled into view, the second bought (confirmed) and its reward tapped away.
    printf 'drag %s/Tickets/Slots/Slot[1] %s/BasicShop 20\nframes 20\n' "$goods" "$goods"
    printf 'drag %s/AutoBot/Slots/Slot[1] %s/GemsShop 20\nframes 30\n' "$goods" "$goods"
    printf 'click %s/AutoBot/Slots/Slot[1]/Buy\nframes 30\n' "$goods"
    printf 'click Shell/Popups/ConfirmPopup/Window/Yes\nframes 30\nclick Shell/Reward/Dim\nframes 30\n'
    printf 'screenshot %s/shop.goods.helper-sold-out.png\nclick %s/Tabs/Avatars\nframes 40\n' "$out" "$shop"
    printf 'screenshot %s/shop.avatars.png\n' "$out"
    # Gems spent fill the piggy bank.
    printf 'buy-product 6\nawait\nshop-buy 5 3\nshop-buy 1 1\nshop-buy 1 1\nframes 30\n'
    # What they granted is presented over the screen, one thing a tap: tapped away.
    for _ in 1 2 3 4; do printf 'click Shell/Reward/Dim\nframes 30\n'; done
    printf 'click %s/Tabs/Gems\nframes 20\n' "$shop"
    printf 'click Shell/Popups/Shop/Window/Close\nframes 30\nclick Canvas/Bar/Shop\nframes 40\n'
    printf 'screenshot %s/shop.gems.piggy-bank-full.png\n' "$out"
    printf 'click Shell/Popups/Shop/Window/Close\nframes 30\nshow-offer 2\nframes 20\npopup FlashSalePopup\nframes 40\n'
    printf 'screenshot %s/flash-sale.countdown.png\nclick Shell/Popups/FlashSalePopup/Window/Close\nframes 30\n' "$out"
    printf 'popup LimitedOffers\nframes 40\n'
    printf 'screenshot %s/limited-offers.png\nquit\n' "$out"
}
shopping | run shopping --save "$root/tests/data/saves/late_game_week.json"
# The running flash sale's badge on the main screen, its countdown under an hour: the late-game
# save has an offer due at the start, which opens over the privacy consent and is closed.
{
    printf 'frames 60\nadvance 2\nframes 30\nclick Shell/Popups/FlashSalePopup/Window/Close\nframes 30\n'
    printf 'click Shell/Popups/PrivacyPolicyPopup/Window/Accept\nframes 30\nback\nframes 30\n'
    printf 'screenshot %s/main-screen.flash-sale-badge.png\nquit\n' "$out"
} | run flash-sale-badge --save "$root/tests/data/saves/late_game.json"

# The guild screens against the development backend from the late-game save (past the guild level
# and with gems for a guild of one's own): a player without a guild (the list, the creation), a
# member of the development guild (its popup, the members), the leader of a new guild (its popup
# after a donation, the skills with points to spend, the editing popup, the officers) and a second
# player who joins that guild and is named an officer by the leader.
guild_start='frames 60\nadvance 2\nframes 30\nclick Shell/Popups/PrivacyPolicyPopup/Window/Accept\nframes 30\nback\n'
guild_start="${guild_start}frames 30\nlogin\nawait 30\n"
guild_menu='click Canvas/Menu/Buttons/More\nframes 30\nclick Canvas/Menu/More/Guild\nawait 10\nframes 40\n'
guild_popup=Shell/Popups/GuildPopup/Window
guild_list=Shell/Popups/GuildsListPopup/Window
{
    printf "$guild_start$guild_menu"
    printf 'screenshot %s/guild-list.no-guild.png\n' "$out"
    printf 'click %s/Create\nawait 10\nframes 40\nscreenshot %s/guild-create.no-guild.png\nquit\n' "$guild_list" "$out"
} | run guild-none --backend "$url" --save "$root/tests/data/saves/late_game.json"
{
    printf "$guild_start"
    printf 'guild join guild-dev\nawait 30\npopup GuildPopup\nawait 10\nframes 40\n'
    printf 'screenshot %s/guild-popup.member.png\n' "$out"
    printf 'click %s/Content/Buttons/First/Members\nawait 10\nframes 40\n' "$guild_popup"
    printf 'screenshot %s/guild-members.member.png\nquit\n' "$out"
} | run guild-member --backend "$url" --save "$root/tests/data/saves/late_game.json"
{
    printf "$guild_start"
    printf 'guild create Nebula NEB\nawait 30\nguild donate\nawait 30\npopup GuildPopup\nawait 10\nframes 40\n'
    printf 'screenshot %s/guild-popup.leader.png\n' "$out"
    printf 'click %s/Content/Menus/LeaderMenu/Second/SkillsLeader\nawait 10\nframes 40\n' "$guild_popup"
    printf 'screenshot %s/guild-skills.leader.png\n' "$out"
    printf 'click Shell/Popups/GuildLeaderSkillsPopup/Window/Close\nframes 40\n'
    printf 'click %s/Content/Menus/LeaderMenu/Second/Edit\nawait 10\nframes 40\n' "$guild_popup"
    printf 'screenshot %s/guild-edit.leader.png\nquit\n' "$out"
} | run guild-leader --backend "$url" --save "$root/tests/data/saves/late_game.json"
{
    printf "$guild_start$guild_menu"
    printf 'click %s/Content/Search/Field\ntype Nebula\nclick %s/Content/Search/Go\nawait 10\nframes 40\n' \
        "$guild_list" "$guild_list"
    printf 'click %s/Content/Rows/Holder/List/Content/Cell[0]/Join\nawait 10\n' "$guild_list"
    printf 'frames 40\nquit\n'
} | run guild-officer --backend "$url" --save "$root/tests/data/saves/late_game.json"
{
    printf "$guild_start$guild_menu"
    printf 'click %s/Content/Menus/LeaderMenu/First/Officers\nawait 10\nframes 40\n' "$guild_popup"
    printf 'click Shell/Popups/GuildMembersPopup/Window/Content/Rows/List/Content/Cell[1]/MakeOfficer\n'
    printf 'await 10\nframes 40\nscreenshot %s/guild-officers.leader.png\nquit\n' "$out"
} | run guild-leader --backend "$url" --save "$root/tests/data/saves/late_game.json"
{
    printf "$guild_start$guild_menu"
    printf 'screenshot %s/guild-popup.officer.png\nquit\n' "$out"
} | run guild-officer --backend "$url" --save "$root/tests/data/saves/late_game.json"

# The events from the development backend: the calendar (events 1 to 8 running, 9 coming) from the
# more menu; the bazaar's shop before and after a purchase; the forge's member crafts before and
# after a craft (its embers spent, its catalysts counted) and its leader crafts with the guild log
# (the player joins the Stargazers, whose members crafted in the forge; the log lives in the
# backend's realtime database); the log popup from the forge's log; a running event without a
# kind of its own.
events_screen=Shell/Popups/EventPopup/Window/Area/Content
{
    printf 'frames 60\nadvance 2\nframes 30\nclick Shell/Popups/PrivacyPolicyPopup/Window/Accept\nframes 30\n'
    printf 'back\nframes 30\nlogin\nawait 30\nframes 30\nguild join guild-dev\nawait 10\nframes 30\n'
    printf 'click Canvas/Menu/Buttons/More\nframes 30\nclick Canvas/Menu/More/Events\nawait 10\nframes 60\n'
    printf 'screenshot %s/events-calendar.running-and-coming.png\nback\nframes 30\n' "$out"
    printf 'event-open 5\nframes 60\nscreenshot %s/event-shop.bazaar.png\n' "$out"
    printf 'click %s/EventContent5/Grid/Slot[0]/Buy\nframes 2\nawait 10\nframes 40\n' "$events_screen"
    printf 'screenshot %s/event-shop.bought-once.png\nback\nframes 30\n' "$out"
    printf 'event-open 6\nframes 60\nscreenshot %s/event-crafts.members.png\n' "$out"
    printf 'click %s/EventContent6/Crafts/List/Content/Cell[1]/Craft\nframes 2\nawait 10\nframes 40\n' "$events_screen"
    printf 'screenshot %s/event-crafts.crafted-once.png\n' "$out"
    printf 'click %s/EventContent6/Tabs/Leader\nframes 30\nscreenshot %s/event-crafts.leader.png\nback\nframes 30\n' \
        "$events_screen" "$out"
    printf 'event-open 2\nframes 60\nscreenshot %s/event-screen.quest-event.png\nback\nframes 30\n' "$out"
    printf 'event-open 6\nframes 60\nclick %s/EventContent6/Log/More\nframes 40\n' "$events_screen"
    printf 'screenshot %s/event-log.popup.png\nquit\n' "$out"
} | run events --backend "$url" --save "$root/tests/data/saves/mid_game.json" --services "$work/chat-services.json"

# The event games from the development backend: the card board mid-game (its first board dealt on
# opening, three cards revealed, each one's item shown by the reward overlay and tapped away), the
# wheel at rest, turning during ten spins, stopped with their results claimed, and at rest again.
{
    printf 'frames 60\nadvance 2\nframes 30\nclick Shell/Popups/PrivacyPolicyPopup/Window/Accept\nframes 30\n'
    printf 'back\nframes 30\nlogin\nawait 30\nframes 30\n'
    printf 'event-open 8\nframes 2\nawait 10\nframes 90\n'
    for card in 0 4 8; do
        printf 'click %s/EventContent8/Board/Card[%s]\nframes 2\nawait 10\nframes 60\n' "$events_screen" "$card"
        printf 'click Shell/Reward/Dim\nframes 30\n'
    done
    printf 'screenshot %s/event-cards.mid-game.png\nback\nframes 30\n' "$out"
    printf 'event-open 7\nframes 60\nscreenshot %s/event-wheel.ready.png\n' "$out"
    printf 'click %s/EventContent7/Buttons/X10/Button\nframes 30\n' "$events_screen"
    printf 'screenshot %s/event-wheel.mid-spin.png\nframes 30\nawait 10\nframes 240\n' "$out"
    printf 'screenshot %s/event-wheel.after-ten-spins.png\n' "$out"
    # The ten results tapped through: the wheel at rest with the last result under the pointer.
    for _ in 1 2 3 4 5 6 7 8 9 10; do
        printf 'click Shell/Reward/Dim\nframes 20\n'
    done
    printf 'frames 30\nscreenshot %s/event-wheel.stopped.png\nquit\n' "$out"
} | run event-games --backend "$url" --save "$root/tests/data/saves/mid_game.json"

# The mini games from the age-3 save, offline, on fixed seeds: a practice round of the infinite
# runner mid-run and at its result, and of the flappy flight (a few taps) mid-flight and at its
# result.
mini_start='frames 60\nadvance 2\nframes 30\nclick Shell/Popups/PrivacyPolicyPopup/Window/Accept\nframes 30\nback\nframes 30\n'
{
    printf "$mini_start"
    printf 'minigame seed 7\nminigame runner\nframes 30\nminigame practice\nframes 70\n'
    printf 'screenshot %s/minigame-runner.mid-run.png\n' "$out"
    printf 'frames 1800\nscreenshot %s/minigame-runner.score-popup.png\nquit\n' "$out"
} | run minigame-runner --save "$root/tests/data/saves/mid_game.json"
{
    printf "$mini_start"
    printf 'minigame seed 7\nminigame flappy\nframes 30\nminigame practice\nframes 10\n'
    for i in 1 2 3 4 5 6; do
        printf 'key down space\nkey up space\nframes 30\n'
    done
    printf 'screenshot %s/minigame-flappy.mid-flight.png\n' "$out"
    printf 'frames 600\nscreenshot %s/minigame-flappy.score-popup.png\nquit\n' "$out"
} | run minigame-flappy --save "$root/tests/data/saves/mid_game.json"

# The index: every picture with its name, in order of screen then state.
{
    printf '<!DOCTYPE html>\n<html lang="en"><head><meta charset="utf-8"><title>Velmora gallery</title>\n'
    printf '<style>body{background:#161a3f;color:#f2f4ff;font-family:sans-serif}'
    printf 'figure{display:inline-block;margin:12px;vertical-align:top}'
    printf 'img{width:270px;border:1px solid #8c9bff}figcaption{text-align:center}</style></head><body>\n'
    printf '<h1>Velmora: every screen</h1>\n'
    for picture in "$out"/*.png; do
        name=$(basename "$picture")
        printf '<figure><a href="%s"><img src="%s" alt="%s"></a><figcaption>%s</figcaption></figure>\n' \
            "$name" "$name" "${name%.png}" "${name%.png}"
    done
    printf '</body></html>\n'
} >"$out/index.html"
echo "gallery: $(ls "$out"/*.png | wc -l) pictures and $out/index.html"
