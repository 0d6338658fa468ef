#!/usr/bin/env bash
# Runs one test with its own HOME and XDG folders in a fresh temporary folder, so that no test
# sees the real home or the files of another test. With --xvfb the test gets a virtual X server.
set -u
xvfb=0
own=0
while [ $# -gt 0 ]; do
    case "$1" in
        --xvfb) xvfb=1; shift ;;
        --own-program-folder) own=1; shift ;;
        *) break ;;
    esac
done
root=$(mktemp -d "${TMPDIR:-/tmp}/vorlyn-test.XXXXXX")

# The servers a test starts (VTestDaemon) run in process groups of their own and list them in
# $root/daemons, each file named after its group and holding its leader's start time (field 22
# of /proc/<pid>/stat). What is left of them when the test is over, however it ended, is killed
# here, so that nothing outlives the test or holds ctest's output pipe open. A group whose
# number now belongs to another process (its leader started at another time) is left alone.
end_daemons() {
    local entry group started stat
    for entry in "$root/daemons"/*; do
        group=${entry##*/}
        case $group in '' | *[!0-9]*) continue ;; esac
        started=$(cat "$entry" 2>/dev/null) || continue
        if stat=$(cat "/proc/$group/stat" 2>/dev/null); then
            # shellcheck disable=SC2086 # the fields after the name, split on purpose
            set -- ${stat##*) }
            [ "${20:-}" = "$started" ] || continue
        fi
        kill -KILL -- "-$group" 2>/dev/null
    done
}
trap 'end_daemons; rm -rf "$root"' EXIT
if [ $own = 1 ]; then
    # A private copy of the program (its libraries are found through the absolute run path),
    # named after the test it runs (the argument after the program), so that the test also has
    # a process name of its own.
    mkdir -p "$root/program"
    program="$root/program/${2:-$(basename "$1")}"
    cp "$1" "$program"
    shift
    set -- "$program" "$@"
fi
mkdir -p "$root/home" "$root/data" "$root/config" "$root/cache" "$root/runtime" "$root/tmp" \
    "$root/daemons"
chmod 0700 "$root/runtime"
export VORLYN_TEST_DAEMONS="$root/daemons"
export HOME="$root/home" XDG_DATA_HOME="$root/data" XDG_CONFIG_HOME="$root/config" \
       XDG_CACHE_HOME="$root/cache" XDG_RUNTIME_DIR="$root/runtime" TMPDIR="$root/tmp"
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
unset DBUS_SESSION_BUS_ADDRESS
if [ $xvfb = 1 ]; then
    export QT_QPA_PLATFORM=xcb
    # VORLYN_XVFB_SERVER_ARGS: the server's arguments for a test that needs another screen.
    xvfb-run -a -s "${VORLYN_XVFB_SERVER_ARGS:--screen 0 1280x1024x24}" "$@"
else
    "$@"
fi
