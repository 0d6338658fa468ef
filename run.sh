#!/usr/bin/env bash
# Installs what is needed, builds in build/ and starts the program, signed in to the local test
# service's demo account: the service's real servers are out of reach, so vtestserviced --demo
# plays them on 127.0.0.1:7001 (account 12345, password "demo-password"). The demo profile is
# made fresh under build/demo/ at every start; the service stops when the program ends.
# Arguments go to the program.
set -euo pipefail
top=$(cd "$(dirname "$0")" && pwd)
cd "$top"
if [ -z "${VORLYN_RUN_BUILT:-}" ]; then
    bash scripts/install-deps.sh
    bash scripts/configure-build.sh build
    if [ ! -x build/bin/vorlyn ]; then
        echo "run.sh: the build has no program build/bin/vorlyn." >&2
        exit 1
    fi
    # A session bus of our own for the keyring when there is none (as root on a bare machine).
    if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ]; then
        export VORLYN_RUN_BUILT=1
        exec dbus-run-session -- "$0" "$@"
    fi
fi

port=7001
if (exec 3<>/dev/tcp/127.0.0.1/$port) 2>/dev/null; then
    echo "run.sh: port $port on 127.0.0.1 is in use; the demo service needs it. Stop what listens there (ss -ltnp 'sport = :$port') and start again." >&2
    exit 1
fi

demo="$top/build/demo"
rm -rf "$demo"
mkdir -p "$demo/config" "$demo/data" "$demo/cache" "$demo/runtime"
chmod 700 "$demo" "$demo/runtime"
export XDG_CONFIG_HOME="$demo/config" XDG_DATA_HOME="$demo/data" XDG_CACHE_HOME="$demo/cache"
export XDG_RUNTIME_DIR="$demo/runtime"
python3 scripts/make-demo-profile.py "$XDG_DATA_HOME"

# The saved password goes into the keyring: a throw-away one in the demo profile, unlocked with
# a random password made for this run.
head -c 24 /dev/urandom | base64 | tr -d '\n' \
    | gnome-keyring-daemon --unlock --components=secrets --daemonize >/dev/null

build/bin/vtestserviced --demo --login-port $port >"$demo/service.log" 2>&1 &
service=$!
trap 'kill $service 2>/dev/null || true; wait $service 2>/dev/null || true' EXIT
for _ in $(seq 1 100); do
    grep -q "^login server 127.0.0.1:$port" "$demo/service.log" 2>/dev/null && break
    if ! kill -0 $service 2>/dev/null; then
        echo "run.sh: the demo service did not start:" >&2
        cat "$demo/service.log" >&2
        exit 1
    fi
    sleep 0.1
done
echo "run.sh: demo service on 127.0.0.1:$port (log: $demo/service.log); account 12345, password demo-password"

# The web views' sandbox cannot run as root.
if [ "$(id -u)" -eq 0 ]; then
    export QTWEBENGINE_CHROMIUM_FLAGS="${QTWEBENGINE_CHROMIUM_FLAGS:-} --no-sandbox"
fi
program=(build/bin/vorlyn --loginserver 127.0.0.1 --autologin "$@")
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "run.sh: no DISPLAY or WAYLAND_DISPLAY: the program runs on a virtual X server (xvfb-run)."
    xvfb-run -a -s "-screen 0 1280x1024x24" "${program[@]}"
else
    "${program[@]}"
fi
