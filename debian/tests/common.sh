# What the tests share; sourced by each, which it runs again under xvfb-run
# when no X display is there.
if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" sh "$0" "$@"
fi
export LIBGL_ALWAYS_SOFTWARE=1
# Where a player's PATH finds the game; root's and the tester's may not.
PATH=$PATH:/usr/games
# The player's folder: the tests write their levels and read what the
# programs wrote there. Progress goes there too, not to the tester's home.
cd "${AUTOPKGTEST_TMP:?the tests run under autopkgtest}"
export XDG_DATA_HOME="$AUTOPKGTEST_TMP/data-home"
export XDG_CONFIG_HOME="$AUTOPKGTEST_TMP/config-home"
data=/usr/share/games/tarnwick
failures=0

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# check WHAT STATUS OUT ERR COMMAND...: COMMAND exits with STATUS and prints
# OUT on standard output and ERR on standard error, each one line or nothing.
check() {
    what=$1 status=$2 out=$3 err=$4
    shift 4
    got=0 before=$failures
    timeout 300 "$@" >out.log 2>err.log || got=$?
    [ "$got" = "$status" ] || fail "$what: exit status $got, not $status"
    for stream in out err; do
        eval "want=\$$stream"
        if [ -n "$want" ]; then printf '%s\n' "$want"; fi >want.log
        diff -u --label "$stream wanted" --label "$stream of $*" want.log "$stream.log" || fail "$what: standard $stream"
    done
    if [ "$failures" = "$before" ]; then echo "ok: $what"; fi
}

# A file holding these lines.
lines() {
    file=$1
    shift
    printf '%s\n' "$@" >"$file"
}

# The id of the window named NAME, once it is shown; the keys typed (xdotool
# key, through XTest: a window that closes on a key press has no window for
# its release) go to it.
window() {
    id=$(timeout 60 xdotool search --sync --onlyvisible --name "$1" | head -n 1) || true
    [ -n "$id" ] || return 1
    xdotool windowfocus --sync "$id"
    echo "$id"
}

# wait_for FILE TEXT: until FILE holds TEXT, for a minute at most.
wait_for() {
    for _ in $(seq 600); do
        grep -qF "$2" "$1" && return 0
        sleep 0.1
    done
    return 1
}

finish() {
    if [ "$failures" -ne 0 ]; then
        echo "$failures failed"
        exit 1
    fi
}
