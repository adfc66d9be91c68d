#!/usr/bin/env bash
# The real program where no display can be reached and no video driver is asked for: it
# ends at once with the error that it cannot open its window and a failing exit code, and
# does not run on a driver that shows nothing. Needs no virtual display.
#
#   no_display.sh RUN_FOLDER
set -euo pipefail

run_dir=$(cd "${1:?usage: no_display.sh RUN_FOLDER}" && pwd)

fail() {
    echo "no_display: $*" >&2
    exit 1
}
command -v timeout >/dev/null || fail "timeout is not installed"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
out="$work/out"
err="$work/err"

# The system's D-Bus library, which SDL opens, keeps a block until the end (see menu_quit).
printf '%s\n' 'leak:libdbus-1.so' >"$work/lsan.supp"
export LSAN_OPTIONS="suppressions=$work/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"

# Without XDG_RUNTIME_DIR no Wayland compositor of a desktop session is found either.
rc=0
env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR -u SDL_VIDEODRIVER \
    timeout --kill-after=5 30 "$run_dir/sudoku" >"$out" 2>"$err" || rc=$?
if [[ "$rc" -ne 1 ]]; then
    cat "$err" >&2
    [[ "$rc" -eq 124 ]] && fail "still running after 30 s"
    fail "exit code $rc, expected 1"
fi
grep -qxF "Unhandled Exception:failed to open the window: no display" "$err" ||
    { cat "$err" >&2; fail "no window error on standard error"; }
[[ ! -s "$out" ]] || fail "something was written to standard output"
echo "no_display: window error on standard error, exit code 1"
