#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing the client need.
set -euo pipefail

packages=(
    build-essential cmake ninja-build ccache clang
    qt6-base-dev qt6-multimedia-dev qt6-webengine-dev libgl-dev
    libgtest-dev libgmock-dev libbenchmark-dev libyaml-cpp-dev
    fonts-liberation fonts-wine fonts-dejavu-core
    poppler-utils lua5.4 xvfb
    python3-aiosmtpd   # a real SMTP server on loopback for the mail tests
    dpkg-dev file   # the .deb: dpkg-shlibdeps, and CPack finds the programs with file
    time   # /usr/bin/time: peak memory of the programs the speed benchmark runs
)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
    SUDO=""
    [ "$(id -u)" -eq 0 ] || SUDO="sudo"
    $SUDO apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
