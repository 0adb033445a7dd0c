#!/usr/bin/env bash
# Installs the Debian packages the project builds and tests with; silent when all are present.
set -euo pipefail

PACKAGES=(
    build-essential cmake pkg-config clang
    libsdl2-dev libsdl2-ttf-dev libbox2d-dev nlohmann-json3-dev libsqlite3-dev
    libcurl4-openssl-dev libssl-dev libegl-dev libgles-dev libgl1-mesa-dri
    fonts-dejavu-core fonts-noto-color-emoji libstb-dev libopenal-dev libicu-dev
    libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev
)

missing=()
for pkg in "${PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$pkg")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null 2>&1; then
        SUDO="sudo"
    else
        echo "install-deps: missing packages (${missing[*]}) and no sudo to install them" >&2
        exit 1
    fi
fi

echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
