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
shot() { import -window root -depth 8 "$1"; }

# Root-mean-square difference (0..1) of a w x h rectangle at (ax, ay) in image a and one at
# (bx, by) in image b: a ax ay b bx by w h.
rmse() {
    "$IM" \( "$1" -crop "$7x$8+$2+$3" +repage \) \( "$4" -crop "$7x$8+$5+$6" +repage \) \
        -metric RMSE -compare -format '%[distortion]' info:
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
# seen the mouse leave what it was over.
park_spot=0
park() {
    park_spot=$((1 - park_spot))
    local x=$((1000 - 40 * park_spot)) y=4
    shot "$E2E_WORK/park-before.ppm"
    xdotool mousemove "$x" "$y"
    await 20 "the cursor at the parking spot ($x, $y)" cursor_shows "$x" "$y"
}
cursor_shows() {
    shot "$E2E_WORK/park.ppm"
    above "$(rmse "$E2E_WORK/park.ppm" "$1" "$2" "$E2E_WORK/park-before.ppm" "$1" "$2" 15 20)" 0.02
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
    btn=("$x" "$y" "$w" "$h")
    park
    shot "$E2E_WORK/normal.ppm"
    xdotool mousemove $((x + w - 2)) $((y + h - 2))
    await 20 "hover look of \"$what\"" button_hovered
    cp "$E2E_WORK/button.ppm" "$E2E_WORK/hover.ppm"
    xdotool mousedown 1
    await 20 "pressed look of \"$what\"" button_pressed
    xdotool mouseup 1
    await 20 "\"$what\" let go" button_released
}
# The inner part of the image at offset d: x y (w and h of the compared part are fixed).
inner() { echo $((btn[0] + 2 + $1)) $((btn[1] + 2 + $1)); }
button_hovered() {
    shot "$E2E_WORK/button.ppm"
    local -a at
    read -ra at < <(inner 0)
    above "$(rmse "$E2E_WORK/button.ppm" "${at[@]}" "$E2E_WORK/normal.ppm" "${at[@]}" \
        $((btn[2] - 6)) $((btn[3] - 6)))" 0.02
}
# Pressed: the screen's inner part at offset 2 matches the hover look's at offset 0 much
# better than the hover look's at offset 2.
pressed_look() {
    local -a at0 at2
    read -ra at0 < <(inner 0)
    read -ra at2 < <(inner 2)
    local w=$((btn[2] - 6)) h=$((btn[3] - 6))
    local moved same
    moved=$(rmse "$1" "${at2[@]}" "$E2E_WORK/hover.ppm" "${at0[@]}" "$w" "$h")
    same=$(rmse "$1" "${at2[@]}" "$E2E_WORK/hover.ppm" "${at2[@]}" "$w" "$h")
    awk -v m="$moved" -v s="$same" 'BEGIN { exit !(2 * m < s) }'
}
button_pressed() {
    shot "$E2E_WORK/button.ppm"
    pressed_look "$E2E_WORK/button.ppm"
}
button_released() {
    shot "$E2E_WORK/button.ppm"
    ! pressed_look "$E2E_WORK/button.ppm"
}
