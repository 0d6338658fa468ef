#!/usr/bin/env bash
# Start-up of the program from outside, on a virtual X server of its own: exec to the first
# window and to the signed-in title, resident memory, with the demo account's contacts and
# 2,000 more, beside an XMPP client signed in to a private server with an equal roster, and the
# first window without a usable keyring. Not part of ctest; everything lives in a temporary
# folder (home included).
#   run-startup-benchmark.sh [build folder, default build] [bench_startup.py options]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=build
if [ $# -gt 0 ] && [ "${1#-}" = "$1" ]; then
    build=$1
    shift
fi
case $build in /*) ;; *) build="$top/$build" ;; esac
if [ ! -x "$build/bin/vorlyn" ] || [ ! -x "$build/bin/vtestserviced" ]; then
    echo "run-startup-benchmark: no $build/bin/vorlyn or vtestserviced; build first" >&2
    exit 1
fi
for tool in Xvfb openbox xdotool xprop dbus-daemon gnome-keyring-daemon; do
    command -v "$tool" >/dev/null || { echo "run-startup-benchmark: $tool is missing (scripts/install-deps.sh)" >&2; exit 1; }
done
if ! command -v psi >/dev/null || ! command -v prosody >/dev/null; then
    echo "run-startup-benchmark: psi and prosody are not installed: no comparison (apt-get install psi prosody)"
    set -- --no-psi "$@"
fi
exec /usr/bin/python3 -W ignore "$top/app/bench/startup/bench_startup.py" \
    --bin "$build/bin" --source "$top" "$@"
