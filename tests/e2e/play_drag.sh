#!/usr/bin/env bash
# The real program under a virtual display, driven with real mouse events: a game on the
# first bundled board started from the menu, a tile dragged from its letter column onto an
# empty cell and seen there in a screenshot, then "Hauptmenü" and "Spiel Beenden".
# Every step waits for the screen to show that the program has seen it.
# $1: the run folder. Screenshots go to $1/../e2e-shots/.
set -euo pipefail

run=$(cd "${1:?run folder}" && pwd)
E2E_NAME=play_drag
source "$(dirname "$0")/lib/screen.bash"
if [ -z "${PLAY_DRAG_DISPLAY:-}" ]; then
    exec env PLAY_DRAG_DISPLAY=1 xvfb-run -a -s "-screen 0 1024x768x24" bash "$0" "$run"
fi

shots="$run/../e2e-shots"
mkdir -p "$shots"
E2E_WORK=$(mktemp -d)
work=$E2E_WORK
pid=
cleanup() {
    if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then kill "$pid"; fi
    rm -rf "$work"
}
trap cleanup EXIT

# Width and height of an image file.
size() { identify -format "%w %h\n" "$1"; }

# Keeps a shot as a PNG among the screenshots.
keep() { "$IM" "$1" "$shots/$2"; }

# ---- what the menu shows: boards in byte order of their names, the first with files ----
mapfile -t entries < <(cd "$run/data" && LC_ALL=C ls -A)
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
mapfile -t files < <(cd "$folder" && LC_ALL=C ls -A)
read -r fx fy < <(sed -n '1s/^#Feld:\([0-9]*\),\([0-9]*\).*/\1 \2/p' "$folder/${files[0]}")
[ -n "${fx:-}" ] || fail "no board size in $folder/${files[0]}"
echo "play_drag: board $board '${entries[$((board - 1))]}', ${fx} x ${fy}"

read -r iw2 _ < <(size "$run/img/button002.bmp")
read -r iw6 ih6 < <(size "$run/img/button006.bmp")
read -r iw5 ih5 < <(size "$run/img/button005.bmp")
read -r iw3 ih3 < <(size "$run/img/button003.bmp")

# ---- the program ----
# In a sanitizer build the exit code counts leaks too; the system's D-Bus library, loaded
# by SDL, leaks on its own. A suppression names only the library it is for.
printf '%s\n' 'leak:libdbus-1.so' >"$work/lsan.supp"
export LSAN_OPTIONS="suppressions=$work/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
cd "$run"
./sudoku >"$work/stdout.txt" 2>"$work/stderr.txt" &
pid=$!
timeout 60 xdotool search --sync --name "Sudoku Betaversion 1.0" >/dev/null ||
    fail "no window"

running() { kill -0 "$pid" 2>/dev/null || fail "the program ended; stderr: $(cat "$work/stderr.txt")"; }

# The menu's buttons stand on a dark bar; the menu is up once "Spiel Starten" shows.
menu_up() {
    running
    above "$(brightness x:root "$iw5" "$ih5" 894 660)" 0.05
}
await 30 "the menu" menu_up
park
cp "$work/parked.ppm" "$work/menu.ppm"
keep "$work/menu.ppm" 01-menu.png

# ">>" stands 40 pixels right of the board label, measured in the label's font.
for ((nr = 1; nr < board; nr++)); do
    label="Spielbrett(${entries[$((nr - 1))]}) $nr von ${#entries[@]}"
    tw=$("$IM" -font "$run/fonts/Comic Sans MS.ttf" -pointsize 18 label:"$label" -format %w info:)
    click_button ">>" $((512 - iw2 / 2 + tw / 2 + 40)) 650 "$iw6" "$ih6"
done
if [ "$board" -gt 1 ]; then
    preview_changed() {
        above "$(rmse_now "$work/board.ppm" 312 150 "$work/menu.ppm" 312 150 400 300)" 0.01
    }
    await 20 "the preview after '>>'" preview_changed
fi
park
cp "$work/parked.ppm" "$work/board.ppm"
keep "$work/board.ppm" 02-menu-board.png

click_button "Spiel Starten" 894 660 "$iw5" "$ih5"
game_up() {
    running
    above "$(rmse_now "$work/intro.ppm" 0 0 "$work/board.ppm" 0 0 1024 768)" 0.01
}
await 20 "the game screen" game_up

# The heading fades in once every given letter has landed, and play starts when it is
# fully shown: wait until it shows and holds still.
shot "$work/prev.ppm"
intro_over() {
    running
    local moved
    moved=$(rmse_now "$work/game.ppm" 350 38 "$work/prev.ppm" 350 38 324 24)
    mv "$work/game.ppm" "$work/prev.ppm"
    ! above "$moved" 0.002 &&
        above "$(rmse "$work/prev.ppm" 350 38 "$work/intro.ppm" 350 38 324 24)" 0.05
}
await 60 "the end of the intro" intro_over
park
cp "$work/parked.ppm" "$work/game.ppm"
keep "$work/game.ppm" 03-game.png

# ---- the columns that show tiles ----
# Column z of M stands at 412 - 40 M + 80 z, so every column is at 412 + 40 k for some k.
# Its bottom tile's front edge, under the tile's centre, is bright; the dark bar shows
# between columns and where a column's tiles have all gone to the board.
# One row of the screen's brightness there, averaged over 6 rows, read 16 px per column.
mapfile -t columns < <("$IM" "$work/game.ppm" -crop 1024x6+0+722 +repage -colorspace Gray \
    -scale '1024x1!' -depth 8 -compress none pgm:- |
    awk 'NR > 3 { for (i = 1; i <= NF; i++) v[n++] = $i }
         END {
             for (k = -12; k <= 12; k++) {
                 x = 412 + 40 * k; s = 0
                 if (x + 50 < 0 || x + 66 > 1024) continue
                 for (i = x + 50; i < x + 66; i++) s += v[i]
                 if (s / 16 > 0.3 * 255) print x
             }
         }')
[ ${#columns[@]} -gt 0 ] || fail "no letter column shows a tile"
tx=${columns[0]}

# The top of the column: its first bright row on the tile's centre line, 2 px below the
# top tile's slot. The pick-up point is the middle of that tile's hit zone.
top=$("$IM" "$work/game.ppm" -crop 4x140+$((tx + 56))+560 +repage -colorspace Gray \
    -scale '1x140!' -depth 8 -compress none pgm:- |
    awk 'NR > 3 { for (i = 1; i <= NF; i++) { if (!found && $i > 100) { found = 1; print 560 + n }; n++ } }')
[ -n "$top" ] || fail "no top of the column at x $tx"
px=$((tx + 58)) py=$((top + 27))
echo "play_drag: columns with tiles at x ${columns[*]}; the first one's top tile at y $((top - 2))"

# ---- an empty cell ----
# Empty cells show their coloured floor, given ones a grey letter tile over it; the probe
# is the left half of the cell's middle, where the cursor at its centre does not reach.
mapx=$((446 - 29 * fx + 30 * fy))
mapy=$((384 - 29 * fy))
# The mean saturation of one cell's probe: shot x y.
cell_colour() {
    local lx=$((mapx + 58 * ($2 - $3))) ly=$((mapy + 29 * ($2 + $3) - 3))
    "$IM" "$1" -crop 18x16+$((lx + 38))+$((ly + 24)) +repage \
        -colorspace HSL -channel G -separate -format "%[fx:mean]" info:
}
# All cells at once, from the saturation of the board's rows read as numbers: lines of
# "colour x y".
top_row=$((mapy + 21)) rows=$((29 * (fx + fy - 2) + 16))
cells=$("$IM" "$work/game.ppm" -crop 1024x$rows+0+$top_row +repage -colorspace HSL -channel G \
    -separate -depth 8 -compress none pgm:- |
    awk -v fx="$fx" -v fy="$fy" -v mapx="$mapx" -v top="$top_row" '
        NR > 3 { for (i = 1; i <= NF; i++) v[n++] = $i }
        END {
            for (y = 0; y < fy; y++) for (x = 0; x < fx; x++) {
                lx = mapx + 58 * (x - y); ly = top + 29 * (x + y) - 24; s = 0
                for (r = ly + 24; r < ly + 40; r++)
                    for (c = lx + 38; c < lx + 56; c++) s += v[(r - top) * 1024 + c]
                print s / (18 * 16 * 255), x, y
            }
        }')
mapfile -t ranked < <(sort -rn <<<"$cells")
read -r most cx cy <<<"${ranked[0]}"
read -r least _ _ <<<"${ranked[-1]}"
above "$most" "$(awk -v l="$least" 'BEGIN { print l + 0.1 }')" ||
    fail "no empty cell to be seen (colour $least to $most)"
lx=$((mapx + 58 * (cx - cy))) ly=$((mapy + 29 * (cx + cy) - 3))
dx=$((lx + 58)) dy=$((ly + 32))

# ---- the drag ----
# Hovered, the top tile is drawn brighter, and only once play has started. The part above
# the cursor is compared.
xdotool mousemove "$px" "$py"
tile_lit() {
    above "$(rmse_now "$work/lit.ppm" $((tx + 30)) $((top + 4)) "$work/game.ppm" $((tx + 30)) $((top + 4)) 50 20)" 0.02
}
await 30 "the highlight of the top tile" tile_lit

# Picked up, the tile no longer counts for its column: the count under it changes.
xdotool mousedown 1
picked_up() {
    above "$(rmse_now "$work/held.ppm" $((tx + 44)) 734 "$work/lit.ppm" $((tx + 44)) 734 32 20)" 0.02
}
await 20 "the pick-up" picked_up

for s in 1 2 3 4 5 6 7 8; do
    xdotool mousemove $((px + (dx - px) * s / 8)) $((py + (dy - py) * s / 8))
done
# The frame that sees the release drops the tile into the cell under the mouse, and it
# glides there: the mouse stays where it is until the cell shows the placed tile and the
# board holds still.
xdotool mouseup 1
shot "$work/prev.ppm"
placed() {
    local moved
    moved=$(rmse_now "$work/placed.ppm" 0 0 "$work/prev.ppm" 0 0 1024 600)
    cp "$work/placed.ppm" "$work/prev.ppm"
    # A placed tile is the column's light tile, far from the floor's colour.
    awk -v c="$(cell_colour "$work/placed.ppm" "$cx" "$cy")" -v f="$most" \
        'BEGIN { exit !(c - f > 0.1 || f - c > 0.1) }' && ! above "$moved" 0.0005
}
await 20 "the tile in cell $cx,$cy" placed
keep "$work/placed.ppm" 04-tile-placed.png
echo "play_drag: tile placed on cell $cx,$cy"

# ---- back to the menu, and out ----
click_button "Hauptmenü" 6 630 "$iw3" "$ih3"
menu_again() {
    running
    above "$(rmse_now "$work/menu-again.ppm" 0 0 "$work/placed.ppm" 0 0 1024 100)" 0.01
}
await 20 "the menu after \"Hauptmenü\"" menu_again
keep "$work/menu-again.ppm" 05-menu-again.png

click_button "Spiel Beenden" 6 660 "$iw3" "$ih3"
# The sanitizers check for leaks on the way out, which takes a while on a loaded machine.
for _ in $(seq 300); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$pid" 2>/dev/null && fail "the program still runs 30 s after \"Spiel Beenden\""
rc=0
wait "$pid" || rc=$?
pid=
[ "$rc" -eq 0 ] || fail "exit code $rc; stderr: $(cat "$work/stderr.txt")"
echo "play_drag: passed"
