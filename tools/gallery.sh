#!/usr/bin/env bash
# Renders every screen and popup of the game in representative states to PNG pictures named after
# their screen and state (main-screen.age-3.png, quit-question.fresh.png, loading.half-way.png)
# and writes OUT/index.html, which shows them side by side with their names.
#
#   tools/gallery.sh OUT
#
# The states: the saves of tests/data/saves (a fresh game, age 3 of the first run, just after a big
# bang, nine big bangs later), each offline, and a fresh game logged in to the development backend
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
        -DVELMORA_BUILD_BENCH=OFF >&2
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
    local state=$1 consent=${2:-}
    # The loading panel fades out in game time: two seconds of it, then the screen as it rests.
    printf 'frames 60\nadvance 2\nframes 30\n'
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
screens after-big-bang consent | run bigbang --save "$root/tests/data/saves/after_big_bang.json"
screens late-game consent | run late --save "$root/tests/data/saves/late_game.json"

# The shell's layers over the first screen: the local video service's picture while a video
# plays, and the alert toast of a refused coupon.
printf 'frames 60\nadvance 2\nvideo gallery\nframes 60\nscreenshot %s/test-video.playing.png\nquit\n' "$out" | run video
printf 'frames 60\nadvance 2\ncoupon ABC\nframes 20\nscreenshot %s/alert.coupon-refused.png\nquit\n' "$out" | run alert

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
"$server" >"$work/server.out" 2>&1 &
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
if ! grep -q '^login true' "$work/online.out"; then
    echo "gallery: the log-in to the development backend failed; see $out/main-screen.logged-in.png" >&2
    exit 1
fi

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
