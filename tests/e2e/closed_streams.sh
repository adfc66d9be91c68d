#!/usr/bin/env bash
# The real program under a virtual display, started with standard output or standard error
# closed ("sudoku >&-"): it draws its menu and ends with exit code 0 on a real click on
# "Spiel Beenden". It runs from a copy of the run folder with one board file more, which
# is refused with a line on standard error, so that both streams are written to.
#
#   closed_streams.sh RUN_FOLDER
set -euo pipefail

run_dir=$(cd "${1:?usage: closed_streams.sh RUN_FOLDER}" && pwd)

E2E_NAME=closed_streams
source "$(dirname "$0")/lib/screen.bash"

if [[ "${2:-}" != --inside ]]; then
    for tool in xvfb-run Xvfb xdotool identify /usr/bin/convert timeout; do
        command -v "$tool" >/dev/null || fail "$tool is not installed"
    done
    exec timeout --kill-after=10 240 \
        xvfb-run -a -s "-screen 0 1024x768x24" bash "$0" "$run_dir" --inside
fi

E2E_WORK=$(mktemp -d)
out="$E2E_WORK/stdout"
err="$E2E_WORK/stderr"
pid=
cleanup() {
    [[ -n "$pid" ]] && kill -9 "$pid" 2>/dev/null || true
    rm -rf "$E2E_WORK"
}
trap cleanup EXIT

# The system's D-Bus library, which SDL opens, keeps a block until the end (see menu_quit).
printf '%s\n' 'leak:libdbus-1.so' >"$E2E_WORK/lsan.supp"
export LSAN_OPTIONS="suppressions=$E2E_WORK/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"

# The program finds its folders beside itself, so it is copied, not linked. The board
# folder added sorts last, so the menu still opens on the first bundled board.
copy="$E2E_WORK/run"
mkdir -p "$copy"
cp "$run_dir/sudoku" "$copy/"
cp -r "$run_dir/data" "$copy/data"
for entry in fonts img Sounds; do
    [[ -e "$run_dir/$entry" ]] && ln -s "$run_dir/$entry" "$copy/$entry"
done
mkdir "$copy/data/zz"
printf '#Feld:65,1\r\n#DataAnzahl:1\r\n' >"$copy/data/zz/too_wide.txt"
refused="data/zz/too_wide.txt: "

mapfile -t boards < <(LC_ALL=C ls -1 "$run_dir/data")
first=${boards[0]:-}
[[ -n "$first" ]] || fail "no bundled board in $run_dir/data"

# "Spiel Beenden" sits at (6, 660) with the size of its image.
read -r bw bh < <(identify -format '%w %h\n' "$run_dir/img/button003.bmp")

show_output() {
    for stream in "$out" "$err"; do
        [[ -e "$stream" ]] || continue
        echo "--- $(basename "$stream") (head) ---" >&2
        head -n 20 "$stream" >&2 || true
    done
}

for closed in stdout stderr; do
    rm -f "$out" "$err"
    case $closed in
        stdout) SDL_AUDIODRIVER=dummy "$copy/sudoku" >&- 2>"$err" & ;;
        stderr) SDL_AUDIODRIVER=dummy "$copy/sudoku" >"$out" 2>&- & ;;
    esac
    pid=$!

    wid=$(timeout 60 xdotool search --sync --name '^Sudoku Betaversion 1\.0$' 2>/dev/null) || true
    [[ -n "$wid" ]] || { show_output; fail "$closed closed: no window within 60 s"; }

    # Written into the display connection, the dump or the refusal leaves the window black.
    await_menu "$closed closed: " "$pid" "$bw" "$bh"
    click_button "Spiel Beenden" 6 660 "$bw" "$bh"

    ends_within 30 "$pid" || { show_output; fail "$closed closed: still running 30 s after the click"; }
    rc=0
    wait "$pid" || rc=$?
    pid=
    [[ "$rc" -eq 0 ]] || { show_output; fail "$closed closed: exit code $rc, expected 0"; }

    # What the stream left open got is still all there. Read from files, not pipes: grep -q
    # stops at the first match, and under pipefail the writer's SIGPIPE would fail it.
    case $closed in
        stdout)
            grep -qF "$refused" "$err" || { show_output; fail "stdout closed: no refusal on stderr"; }
            ;;
        stderr)
            tr -d '\r' <"$out" >"$E2E_WORK/dump"
            grep -qxF "$first" "$E2E_WORK/dump" ||
                { show_output; fail "stderr closed: the dump does not name \"$first\""; }
            ;;
    esac
    echo "closed_streams: $closed closed: menu drawn, exit code 0 after \"Spiel Beenden\""
done
