# Sourced by the end-to-end scripts: screenshots, comparisons, and the mouse driven by what
# the screen shows. The program may draw only a few frames a second (a sanitizer build on a
# loaded machine), so nothing here waits for a fixed time where the screen can tell when a
# step has been seen. Needs E2E_NAME (for messages) and E2E_WORK (a scratch folder).

# The real ImageMagick, also where another convert comes first on the PATH.
IM=/usr/bin/convert

fail() {
    echo "$E2E_NAME: $*" >&2
    exit 1
}

# The whole screen into a file (.ppm at 8 bits is the fastest to write and read).
shot() { "$IM" x:root -depth 8 "$1"; }

# Root-mean-square difference (0..1) of a w x h rectangle at (ax, ay) in image a and one at
# (bx, by) in image b: a ax ay b bx by w h.
rmse() {
    "$IM" \( "$1" -crop "$7x$8+$2+$3" +repage \) \( "$4" -crop "$7x$8+$5+$6" +repage \) \
        -metric RMSE -compare -format '%[distortion]' info:
}
# The same with a shot of the screen as it is now, kept in file a. One process for both,
# since starting ImageMagick is most of what a check costs on a loaded machine.
rmse_now() {
    "$IM" \( x:root -depth 8 -write "$1" -crop "$7x$8+$2+$3" +repage \) \
        \( "$4" -crop "$7x$8+$5+$6" +repage \) -metric RMSE -compare -format '%[distortion]' info:
}

# Mean brightness (0..1) of a rectangle: image w h x y.
brightness() {
    "$IM" "$1" -crop "$2x$3+$4+$5" +repage -colorspace Gray -format '%[fx:mean]' info:
}

# Awk's say on whether a number is above a threshold.
above() { awk -v v="$1" -v t="$2" 'BEGIN { exit !(v > t) }'; }

# Runs a test command (which takes its own shots) until it succeeds, or fails the script
# after the given seconds: seconds "what is awaited" command...
await() {
    local seconds=$1 what=$2
    shift 2
    local end=$((SECONDS + seconds))
    until "$@"; do
        ((SECONDS < end)) || fail "$what: not seen within $seconds s"
        sleep 0.05
    done
}

# ---- the mouse parked where no screen has anything ----
# Two spots in turn, so that the cursor showing at the new one proves that a frame has
# seen the mouse leave what it was over. The last shot, in $E2E_WORK/parked.ppm, shows it.
park_spot=0
park() {
    park_spot=$((1 - park_spot))
    local x=$((1000 - 40 * park_spot)) y=4
    shot "$E2E_WORK/park-before.ppm"
    xdotool mousemove "$x" "$y"
    await 20 "the cursor at the parking spot ($x, $y)" cursor_shows "$x" "$y"
}
cursor_shows() {
    above "$(rmse_now "$E2E_WORK/parked.ppm" "$1" "$2" "$E2E_WORK/park-before.ppm" "$1" "$2" 15 20)" 0.02
}

# ---- push buttons ----
# A button is pressed in a frame that finds the mouse over it and its button held, and
# clicked in a later frame that finds the button released over it; a press and release
# between two frames start nothing. So each step waits until the screen shows it was seen:
# the hover look (brighter tint), the pressed look (drawn 2 px right and down), and after
# the release a look that is not the pressed one (the hover look again, another screen, or
# none when the program has ended). The cursor stands at the button's bottom-right corner,
# outside the inner part of the image that is compared.
#   click_button "caption" x y w h
click_button() {
    local what=$1 x=$2 y=$3 w=$4 h=$5
    # The inner part: its size, and where it is in the normal look and in the pressed one.
    local iw=$((w - 6)) ih=$((h - 6)) x0=$((x + 2)) y0=$((y + 2)) x2=$((x + 4)) y2=$((y + 4))
    park
    xdotool mousemove $((x + w - 2)) $((y + h - 2))
    button_hovered() {
        above "$(rmse_now "$E2E_WORK/hover.ppm" "$x0" "$y0" "$E2E_WORK/parked.ppm" "$x0" "$y0" "$iw" "$ih")" 0.02
    }
    await 20 "hover look of \"$what\"" button_hovered
    # Pressed, the inner part 2 px on matches the hover look's far better than the hover
    # look matches itself moved by 2 px.
    local moved
    moved=$(rmse "$E2E_WORK/hover.ppm" "$x2" "$y2" "$E2E_WORK/hover.ppm" "$x0" "$y0" "$iw" "$ih")
    pressed_look() {
        awk -v d="$(rmse_now "$E2E_WORK/button.ppm" "$x2" "$y2" "$E2E_WORK/hover.ppm" "$x0" "$y0" "$iw" "$ih")" \
            -v m="$moved" 'BEGIN { exit !(2 * d < m) }'
    }
    xdotool mousedown 1
    await 20 "pressed look of \"$what\"" pressed_look
    xdotool mouseup 1
    released_look() { ! pressed_look; }
    await 20 "\"$what\" let go" released_look
}

# Whether a process ends within the given seconds (the sanitizers' leak check on the way
# out takes a while on a loaded machine): seconds pid.
ends_within() {
    local end=$((SECONDS + $1))
    while kill -0 "$2" 2>/dev/null; do
        ((SECONDS < end)) || return 1
        sleep 0.1
    done
}

# Waits until the main menu's "Spiel Beenden" (at 6, 660, BW x BH) shows on the screen;
# fails, after the caller's show_output, when program PID ends first.
#   await_menu LABEL PID BW BH
await_menu() {
    local label=$1 pid=$2 bw=$3 bh=$4
    menu_shown() {
        kill -0 "$pid" 2>/dev/null || {
            show_output
            fail "${label}the program ended before anything was clicked"
        }
        above "$(brightness x:root "$bw" "$bh" 6 660)" 0.05
    }
    await 30 "${label}the menu" menu_shown
}
