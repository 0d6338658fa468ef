#!/usr/bin/env bash
# Installs every Debian package that the build and the tests need. Safe to run again: it only
# calls apt-get when something is missing.
set -euo pipefail

packages=(
    build-essential cmake ninja-build ccache lld pkg-config git
    qt6-base-dev qt6-base-dev-tools qt6-5compat-dev qt6-tools-dev qt6-tools-dev-tools
    qt6-l10n-tools qt6-svg-dev qt6-scxml-dev libqt6sql6-sqlite qt6-base-private-dev
    libsqlite3-dev sqlite3 libssl-dev openssl
    qtkeychain-qt6-dev
    libxml2-utils xvfb xauth
    clang libclang-rt-14-dev libbenchmark-dev
    python3 python3-phonenumbers
    libxss-dev libxtst-dev libxcb1-dev xdg-utils imagemagick dbus-daemon gnome-keyring
    adwaita-icon-theme shared-mime-info
    portaudio19-dev
    openbox xdotool trayer at-spi2-core python3-pyatspi
    tinyproxy microsocks coturn
    stun-server libpacparser-dev gnome-keyring libsecret-tools
    gsettings-desktop-schemas libglib2.0-bin
    qt6-webengine-dev libqt6webenginecore6-bin
    qt6-image-formats-plugins

    x11-utils x11-xserver-utils
)

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
    sudo_cmd=(sudo)
fi

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done

if [ ${#missing[@]} -gt 0 ]; then
    echo "install-deps: installing ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    "${sudo_cmd[@]}" apt-get update -q
    "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
