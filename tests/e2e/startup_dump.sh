#!/usr/bin/env bash
# The real program under a virtual display: it opens its 1024 x 768 window titled
# "Sudoku Betaversion 1.0" and writes the dump of the boards in its data/ byte for byte;
# a copy of the run folder without data/ ends with the listing error and a failing code.
#
#   startup_dump.sh RUN_FOLDER
set -euo pipefail

run_dir=$(cd "${1:?usage: startup_dump.sh RUN_FOLDER}" && pwd)

fail() {
    echo "startup_dump: $*" >&2
    exit 1
}

if [[ "${2:-}" != --inside ]]; then
    for tool in xvfb-run Xvfb xdotool timeout awk cmp; do
        command -v "$tool" >/dev/null || fail "$tool is not installed"
    done
    exec timeout --kill-after=10 240 \
        xvfb-run -a -s "-screen 0 1024x768x24" bash "$0" "$run_dir" --inside
fi

work=$(mktemp -d)
pid=
cleanup() {
    # Killed outright, so that a stuck run cannot outlive the test.
    [[ -n "$pid" ]] && kill -9 "$pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# Every entry but "." and "..", as the game lists a folder: a name that is no UTF-8 is
# read as ISO 8859-1, and the names are sorted as that text. One line per entry: the text,
# a tab, and the name on disk.
entries() {
    # Bytes, not characters: in a UTF-8 locale read takes a broken sequence's newline along.
    local -x LC_ALL=C
    local name text
    while IFS= read -r name; do
        if printf '%s' "$name" | iconv -f UTF-8 -t UTF-8 >/dev/null 2>&1; then
            text=$name
        else
            text=$(printf '%s' "$name" | iconv -f ISO-8859-1 -t UTF-8)
        fi
        printf '%s\t%s\n' "$text" "$name"
    done < <(cd "$1" && ls -A1) | sort -s -t $'\t' -k1,1
}

# The expected standard output, from the board files themselves: the names while reading,
# then names and solution rows. A well-formed row without its brackets is the dump's row.
expected="$work/expected"
{
    while IFS=$'\t' read -r folder disk; do
        echo "$folder"
        [[ -d "$run_dir/data/$disk" ]] && entries "$run_dir/data/$disk" | cut -f1
    done < <(entries "$run_dir/data")
    while IFS=$'\t' read -r folder disk; do
        echo "$folder"
        [[ -d "$run_dir/data/$disk" ]] || continue
        while IFS=$'\t' read -r file file_disk; do
            echo "$file"
            tr -d '\r' <"$run_dir/data/$disk/$file_disk" | awk '
                NR == 1 { sub(/.*#Feld:/, ""); split($0, s, ","); y = s[2] + 0 }
                NR == 2 { sub(/.*#DataAnzahl:/, ""); n = $0 + 0 }
                NR > 2 {
                    k = (NR - 3) % (2 * y + 3); b = int((NR - 3) / (2 * y + 3))
                    if (b < n && k >= 2 && k < 2 + y) { gsub(/[][]/, ""); print }
                }'
        done < <(entries "$run_dir/data/$disk")
    done < <(entries "$run_dir/data")
} | sed 's/$/\r/' >"$expected"
[[ -s "$expected" ]] || fail "no boards in $run_dir/data"

out="$work/out"
err="$work/err"
SDL_AUDIODRIVER=dummy "$run_dir/sudoku" >"$out" 2>"$err" &
pid=$!

# The first of the ids found; no pipe into head, whose early exit would fail it.
wid=$(timeout 60 xdotool search --sync --name '^Sudoku Betaversion 1\.0$' 2>/dev/null) || true
wid=${wid%%$'\n'*}
[[ -n "$wid" ]] || { cat "$err" >&2; fail "no window titled \"Sudoku Betaversion 1.0\" within 60 s"; }
geometry=$(xdotool getwindowgeometry "$wid" | awk '/Geometry:/ { print $2 }')
[[ "$geometry" == 1024x768 ]] || fail "window is $geometry, expected 1024x768"

want=$(wc -c <"$expected")
for _ in $(seq 600); do
    (($(wc -c <"$out") >= want)) && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
sleep 0.3
if ! cmp -s "$expected" "$out"; then
    diff <(tr -d '\r' <"$expected") <(tr -d '\r' <"$out") | head -n 20 >&2 || true
    cmp "$expected" "$out" >&2 || true
    fail "the dump differs from the boards in $run_dir/data"
fi
kill -9 "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true
pid=

# Without data/: the program finds its folders beside itself, so it is copied, not linked.
bare="$work/bare"
mkdir -p "$bare"
cp "$run_dir/sudoku" "$bare/"
for entry in fonts img Sounds; do
    [[ -e "$run_dir/$entry" ]] && ln -s "$run_dir/$entry" "$bare/$entry"
done
rc=0
SDL_AUDIODRIVER=dummy timeout 30 "$bare/sudoku" >"$out" 2>"$err" || rc=$?
[[ "$rc" -ne 0 && "$rc" -ne 124 ]] || fail "exit code $rc without data/, expected a failure"
grep -qxF "Unhandled Exception:failed to read current directory" "$err" ||
    { cat "$err" >&2; fail "no listing error on standard error without data/"; }
[[ ! -s "$out" ]] || fail "something was written to standard output without data/"

echo "startup_dump: window 1024x768, dump of $(wc -l <"$expected") lines, listing error without data/"
