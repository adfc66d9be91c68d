#!/usr/bin/env bash
# The real program under a virtual display: it starts into the menu, and a real click on
# "Spiel Beenden" (press, short hold, release) ends it with exit code 0, after the board
# dump went to standard output. Leaves a screenshot of the menu in e2e-shots/ beside the
# run folder.
#
#   menu_quit.sh RUN_FOLDER
set -euo pipefail

run_dir=$(cd "${1:?usage: menu_quit.sh RUN_FOLDER}" && pwd)
shots="$(dirname "$run_dir")/e2e-shots"

fail() {
    echo "menu_quit: $*" >&2
    exit 1
}

if [[ "${2:-}" != --inside ]]; then
    for tool in xvfb-run Xvfb xdotool import identify timeout; do
        command -v "$tool" >/dev/null || fail "$tool is not installed"
    done
    mkdir -p "$shots"
    # One X server for the whole run; the steps run inside it.
    exec timeout --kill-after=10 120 \
        xvfb-run -a -s "-screen 0 1024x768x24" bash "$0" "$run_dir" --inside
fi

out=$(mktemp)
err=$(mktemp)
supp=$(mktemp)
pid=
cleanup() {
    if [[ -n "$pid" ]] && kill -0 "$pid" 2>/dev/null; then
        kill "$pid" 2>/dev/null || true
        sleep 0.5
        kill -9 "$pid" 2>/dev/null || true
    fi
    rm -f "$out" "$err" "$supp"
}
trap cleanup EXIT

show_output() {
    echo "--- stdout (head) ---" >&2
    head -n 20 "$out" >&2 || true
    echo "--- stderr ---" >&2
    cat "$err" >&2 || true
}

# In a sanitizer build the exit code counts leaks too. The system's D-Bus library, which
# SDL opens, keeps a block until the end; the blocks hanging off it show only the sanitizer
# runtime in their short stacks. None of these is ours to free.
printf '%s\n' 'leak:libdbus-1.so' 'leak:libubsan.so' >"$supp"
export LSAN_OPTIONS="suppressions=$supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"

# No sound card on a build machine; the program plays its click into the dummy driver.
SDL_AUDIODRIVER=dummy "$run_dir/sudoku" >"$out" 2>"$err" &
pid=$!

wid=$(timeout 20 xdotool search --sync --name '^Sudoku Betaversion 1\.0$' 2>/dev/null | head -n 1) ||
    true
if [[ -z "$wid" ]]; then
    show_output
    fail "no window titled \"Sudoku Betaversion 1.0\" within 20 s"
fi

# "Spiel Beenden" sits at (6, 660) with the size of its image.
read -r bw bh < <(identify -format '%w %h\n' "$run_dir/img/button003.bmp")
x=$((6 + bw / 2))
y=$((660 + bh / 2))

# A click before the menu's first frame would be lost, so wait until the button shows on
# the screen; that picture of the menu is kept.
shown=
for _ in $(seq 20); do
    kill -0 "$pid" 2>/dev/null || {
        show_output
        fail "the program ended before anything was clicked"
    }
    sleep 0.5
    import -window root "$shots/menu.png"
    pixel=$(convert "$shots/menu.png" -format "%[pixel:p{$x,$y}]" info:)
    if [[ "$pixel" != "srgb(0,0,0)" && "$pixel" != "black" ]]; then
        shown=1
        break
    fi
done
[[ -n "$shown" ]] || {
    show_output
    fail "the menu did not show in time"
}
xdotool mousemove --window "$wid" "$x" "$y"
sleep 0.3
xdotool mousedown 1
sleep 0.2
xdotool mouseup 1

for _ in $(seq 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then
    show_output
    fail "still running 10 s after the click on \"Spiel Beenden\""
fi
rc=0
wait "$pid" || rc=$?
pid=
if [[ "$rc" -ne 0 ]]; then
    show_output
    fail "exit code $rc, expected 0"
fi

# The dump names every board folder; the first one in listing order must be there.
first=$(LC_ALL=C ls -1 "$run_dir/data" | head -n 1)
[[ -n "$first" ]] || fail "no bundled board in $run_dir/data"
if ! tr -d '\r' <"$out" | grep -qxF "$first"; then
    show_output
    fail "the dump on standard output does not name the board \"$first\""
fi
echo "menu_quit: exit code 0, dump names \"$first\", screenshot $shots/menu.png"
