#!/usr/bin/env bash
# The real program under a virtual display, driven with real mouse events: a game on the
# first bundled board started from the menu, a tile dragged from its letter column onto an
# empty cell and seen there in a screenshot, then "Hauptmenü" and "Spiel Beenden".
# $1: the run folder. Screenshots go to $1/../e2e-shots/.
set -euo pipefail

run=$(cd "${1:?run folder}" && pwd)
if [ -z "${PLAY_DRAG_DISPLAY:-}" ]; then
    exec env PLAY_DRAG_DISPLAY=1 xvfb-run -a -s "-screen 0 1024x768x24" bash "$0" "$run"
fi

shots="$run/../e2e-shots"
mkdir -p "$shots"
work=$(mktemp -d)
pid=
cleanup() {
    if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then kill "$pid"; fi
    rm -rf "$work"
}
trap cleanup EXIT

# The real ImageMagick, also where another convert comes first on the PATH.
IM=/usr/bin/convert
[ -x "$IM" ] || IM=convert

fail() {
    echo "play_drag: $*" >&2
    exit 1
}

shot() { import -window root "$1"; }

# Width and height of an image file.
size() { identify -format "%w %h\n" "$1"; }

click() {
    xdotool mousemove "$1" "$2"
    sleep 0.15
    xdotool mousedown 1
    sleep 0.15
    xdotool mouseup 1
    sleep 0.3
}

# Root-mean-square difference (0..1) of two shots within a rectangle: w h x y.
differs() {
    local a=$1 b=$2 geo="$3x$4+$5+$6"
    "$IM" "$a" -crop "$geo" +repage "$work/ca.png"
    "$IM" "$b" -crop "$geo" +repage "$work/cb.png"
    compare -metric RMSE "$work/ca.png" "$work/cb.png" null: 2>&1 | sed 's/.*(\(.*\)).*/\1/' || true
}

# Awk's say on whether a number is above a threshold.
above() { awk -v v="$1" -v t="$2" 'BEGIN { exit !(v > t) }'; }

# ---- what the menu shows: boards in byte order of their names, the first with files ----
mapfile -t entries < <(cd "$run/data" && LC_ALL=C ls -A | LC_ALL=C sort)
board=0
for i in "${!entries[@]}"; do
    e="$run/data/${entries[$i]}"
    if [ -d "$e" ] && [ -n "$(ls -A "$e")" ]; then
        board=$((i + 1))
        break
    fi
done
[ "$board" -gt 0 ] || fail "no board folder with files in $run/data"
folder="$run/data/${entries[$((board - 1))]}"
first_file=$(cd "$folder" && LC_ALL=C ls -A | LC_ALL=C sort | head -1)
read -r fx fy < <(head -1 "$folder/$first_file" | sed -n 's/^#Feld:\([0-9]*\),\([0-9]*\).*/\1 \2/p')
[ -n "${fx:-}" ] || fail "no board size in $folder/$first_file"
echo "play_drag: board $board '${entries[$((board - 1))]}', ${fx} x ${fy}"

read -r iw2 _ < <(size "$run/img/button002.bmp")
read -r iw6 ih6 < <(size "$run/img/button006.bmp")
read -r iw5 ih5 < <(size "$run/img/button005.bmp")
read -r iw3 ih3 < <(size "$run/img/button003.bmp")

# ---- the program ----
# In a sanitizer build the exit code counts leaks too; the system's D-Bus library, loaded
# by SDL, leaks on its own.
printf '%s\n' 'leak:libdbus-1.so' 'leak:libubsan.so' >"$work/lsan.supp"
export LSAN_OPTIONS="suppressions=$work/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
cd "$run"
./sudoku >"$work/stdout.txt" 2>"$work/stderr.txt" &
pid=$!
timeout 20 xdotool search --sync --name "Sudoku Betaversion 1.0" >/dev/null ||
    fail "no window"
sleep 1
xdotool mousemove 900 300
shot "$shots/01-menu.png"

# ">>" stands 40 pixels right of the board label, measured in the label's font.
for ((nr = 1; nr < board; nr++)); do
    label="Spielbrett(${entries[$((nr - 1))]}) $nr von ${#entries[@]}"
    tw=$("$IM" -font "$run/fonts/Comic Sans MS.ttf" -pointsize 18 label:"$label" -format %w info:)
    click $((512 - iw2 / 2 + tw / 2 + 40 + iw6 / 2)) $((650 + ih6 / 2))
done
xdotool mousemove 900 300
sleep 0.5
shot "$shots/02-menu-board.png"
if [ "$board" -gt 1 ]; then
    d=$(differs "$shots/01-menu.png" "$shots/02-menu-board.png" 400 300 312 150)
    above "$d" 0.01 || fail "the preview did not appear after '>>' (difference $d)"
fi

click $((894 + iw5 / 2)) $((660 + ih5 / 2))  # "Spiel Starten"
xdotool mousemove 900 300
sleep 0.5
shot "$work/intro.png"
d=$(differs "$shots/02-menu-board.png" "$work/intro.png" 1024 768 0 0)
above "$d" 0.01 || fail "the game screen did not appear (difference $d)"
# The heading fades in last, at the end of the intro: wait until it shows and holds still.
sleep 4
shot "$work/prev.png"
ready=
for _ in $(seq 60); do
    sleep 1
    shot "$shots/03-game.png"
    shown=$(differs "$work/intro.png" "$shots/03-game.png" 1024 70 0 35)
    moved=$(differs "$work/prev.png" "$shots/03-game.png" 1024 70 0 35)
    if above "$shown" 0.01 && ! above "$moved" 0.001; then
        ready=1
        break
    fi
    cp "$shots/03-game.png" "$work/prev.png"
done
[ -n "$ready" ] || fail "the intro did not end"

# ---- a tile onto an empty cell ----
mapx=$((446 - 29 * fx + 30 * fy))
mapy=$((384 - 29 * fy))
# Empty cells show their floor, given ones a letter tile over it: the most colourful
# cells are tried first.
cells=()
for ((y = 0; y < fy; y++)); do
    for ((x = 0; x < fx; x++)); do
        lx=$((mapx + 58 * (x - y))) ly=$((mapy + 29 * (x + y) - 3))
        sat=$("$IM" "$shots/03-game.png" -crop 40x16+$((lx + 38))+$((ly + 24)) +repage \
            -colorspace HSL -channel G -separate -format "%[fx:mean]" info:)
        cells+=("$sat $x $y")
    done
done
mapfile -t order < <(printf '%s\n' "${cells[@]}" | sort -rn | head -6)

# Column z of M columns stands at 412 - 40 M + 80 z; a press near the bottom of the first
# column's slot range takes its top tile whatever its height, up to five tiles.
placed=
for ((m = fx; m >= 1 && !${#placed}; m--)); do
    tx=$((412 - 40 * m + 80 + 58)) ty=$((680 + 16))
    for entry in "${order[@]}"; do
        read -r _ x y <<<"$entry"
        lx=$((mapx + 58 * (x - y))) ly=$((mapy + 29 * (x + y) - 3))
        cx=$((lx + 58)) cy=$((ly + 32))
        shot "$work/before.png"
        xdotool mousemove "$tx" "$ty"
        sleep 0.15
        xdotool mousedown 1
        sleep 0.15
        for s in 1 2 3 4 5 6 7 8; do
            xdotool mousemove $((tx + (cx - tx) * s / 8)) $((ty + (cy - ty) * s / 8))
            sleep 0.05
        done
        sleep 0.15
        xdotool mouseup 1
        xdotool mousemove 900 300
        sleep 1.5  # the glide, 45 frames at most
        shot "$work/after.png"
        d=$(differs "$work/before.png" "$work/after.png" 57 35 $((lx + 30)) $((ly + 10)))
        if above "$d" 0.03; then
            placed="$x,$y"
            cp "$work/after.png" "$shots/04-tile-placed.png"
            echo "play_drag: tile placed on cell $placed (column guess $m, difference $d)"
            break
        fi
    done
done
[ -n "$placed" ] || fail "no tile could be dragged onto an empty cell"

# ---- back to the menu, and out ----
click $((6 + iw3 / 2)) $((630 + ih3 / 2))  # "Hauptmenü"
xdotool mousemove 900 300
sleep 0.5
shot "$shots/05-menu-again.png"
d=$(differs "$shots/04-tile-placed.png" "$shots/05-menu-again.png" 1024 100 0 0)
above "$d" 0.01 || fail "\"Hauptmenü\" did not lead to the menu (difference $d)"

click $((6 + iw3 / 2)) $((660 + ih3 / 2))  # "Spiel Beenden"
for _ in $(seq 50); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$pid" 2>/dev/null && fail "the program still runs after \"Spiel Beenden\""
rc=0
wait "$pid" || rc=$?
pid=
[ "$rc" -eq 0 ] || fail "exit code $rc; stderr: $(cat "$work/stderr.txt")"
echo "play_drag: passed"
