#!/bin/bash
# Runs the real program on the X display that it is given, and types into its window.
set -eu

program=$1
SKORV_DIR=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$SKORV_DIR"' EXIT
find "$(dirname "$program")" -mindepth 1 -maxdepth 1 ! -name sk.rep -exec ln -s -t "$SKORV_DIR" {} +
log=$SKORV_DIR/window_test.log

export SKORV_DIR SKORV_PEERS=127.0.0.1 SKORV_WINDOW=1 SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=detect_leaks=0  # the graphics drivers keep memory to the end
unset WAYLAND_DISPLAY SDL_VIDEODRIVER

fail() {
    echo "FAILED: $1"
    cat "$log"
    exit 1
}

# Processor time that the program uses in three seconds, in hundredths of a core.
cpu_load() {
    local pid before after
    read -r pid _ <"/proc/$game/task/$game/children"
    before=$(awk '{print $14 + $15}' "/proc/$pid/stat")
    sleep 3
    after=$(awk '{print $14 + $15}' "/proc/$pid/stat")
    echo $(((after - before) * 100 / (3 * $(getconf CLK_TCK))))
}

enter() {
    xdotool type "$1"
    xdotool key Return
}

timeout 240 "$program" </dev/null >"$log" 2>&1 &
game=$!
window=$(timeout 120 xdotool search --sync --onlyvisible --name '^Skorvadine') || fail "no window appeared"
xdotool windowfocus --sync "$window"

xdotool type q57opentoad
sleep 1
# With the console shown the game stands still, and the program should wait rather than spin. A spinning one takes
# the whole core; a waiting one under the sanitizers on a busy machine may still take a few hundredths.
load=$(cpu_load)
[ "$load" -lt 50 ] || fail "an idle program used $load % of a core"
enter help
enter quit
wait $game || fail "the program ended with status $?"
grep -q "^quit.Quit the game" "$log" || fail "help listed no commands"
