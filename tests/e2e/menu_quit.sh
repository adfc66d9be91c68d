#!/usr/bin/env bash
# The real program under a virtual display: it starts into the menu, and a real click on
# "Spiel Beenden" ends it with exit code 0, after the board dump went to standard output.
# Leaves a screenshot of the menu in e2e-shots/ beside the run folder.
#
#   menu_quit.sh RUN_FOLDER
set -euo pipefail

run_dir=$(cd "${1:?usage: menu_quit.sh RUN_FOLDER}" && pwd)
shots="$(dirname "$run_dir")/e2e-shots"

E2E_NAME=menu_quit
source "$(dirname "$0")/lib/screen.bash"

if [[ "${2:-}" != --inside ]]; then
    for tool in xvfb-run Xvfb xdotool import identify compare /usr/bin/convert timeout; do
        command -v "$tool" >/dev/null || fail "$tool is not installed"
    done
    mkdir -p "$shots"
    # One X server for the whole run; the steps run inside it.
    exec timeout --kill-after=10 240 \
        xvfb-run -a -s "-screen 0 1024x768x24" bash "$0" "$run_dir" --inside
fi

E2E_WORK=$(mktemp -d)
out="$E2E_WORK/stdout"
err="$E2E_WORK/stderr"
supp="$E2E_WORK/lsan.supp"
pid=
cleanup() {
    if [[ -n "$pid" ]] && kill -0 "$pid" 2>/dev/null; then
        kill "$pid" 2>/dev/null || true
        sleep 0.5
        kill -9 "$pid" 2>/dev/null || true
    fi
    rm -rf "$E2E_WORK"
}
trap cleanup EXIT

show_output() {
    echo "--- stdout (head) ---" >&2
    head -n 20 "$out" >&2 || true
    echo "--- stderr ---" >&2
    cat "$err" >&2 || true
}

# In a sanitizer build the exit code counts leaks too. The system's D-Bus library, which
# SDL opens, keeps a block until the end; that one is not ours to free. A suppression names
# only the library it is for, so that no leak of ours can hide behind it.
printf '%s\n' 'leak:libdbus-1.so' >"$supp"
export LSAN_OPTIONS="suppressions=$supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"

# No sound card on a build machine; the program plays its click into the dummy driver.
SDL_AUDIODRIVER=dummy "$run_dir/sudoku" >"$out" 2>"$err" &
pid=$!

# The first of the ids found; no pipe into head, whose early exit would fail it.
wid=$(timeout 60 xdotool search --sync --name '^Sudoku Betaversion 1\.0$' 2>/dev/null) || true
wid=${wid%%$'\n'*}
if [[ -z "$wid" ]]; then
    show_output
    fail "no window titled \"Sudoku Betaversion 1.0\" within 60 s"
fi

# "Spiel Beenden" sits at (6, 660) with the size of its image.
read -r bw bh < <(identify -format '%w %h\n' "$run_dir/img/button003.bmp")

# Nothing can be clicked before the menu's first frame: wait until the button shows on the
# screen; that picture of the menu is kept.
await_menu "" "$pid" "$bw" "$bh"
shot "$shots/menu.png"
click_button "Spiel Beenden" 6 660 "$bw" "$bh"

# The sanitizers check for leaks on the way out, which takes a while on a loaded machine.
if ! ends_within 30 "$pid"; then
    show_output
    fail "still running 30 s after the click on \"Spiel Beenden\""
fi
rc=0
wait "$pid" || rc=$?
pid=
if [[ "$rc" -ne 0 ]]; then
    show_output
    fail "exit code $rc, expected 0"
fi

# The dump names every board folder; the first one in listing order must be there.
# Read from a file, not a pipe: grep -q stops at the first match, and under pipefail the
# writer's SIGPIPE would fail the check.
mapfile -t boards < <(LC_ALL=C ls -1 "$run_dir/data")
first=${boards[0]:-}
[[ -n "$first" ]] || fail "no bundled board in $run_dir/data"
tr -d '\r' <"$out" >"$E2E_WORK/dump"
if ! grep -qxF "$first" "$E2E_WORK/dump"; then
    show_output
    fail "the dump on standard output does not name the board \"$first\""
fi
echo "menu_quit: exit code 0, dump names \"$first\", screenshot $shots/menu.png"
