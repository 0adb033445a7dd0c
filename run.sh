#!/usr/bin/env bash
# Installs, builds and starts the game. Arguments go to the game (./run.sh --help lists them).
# Without arguments: the LiquidLab sandbox in a window, or, without a display, the built-in demos
# played headlessly, with screenshots saved in out/.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)" --target mixsip
GAME=./build/app/mixsip

if [ $# -gt 0 ]; then
    exec "$GAME" "$@"
fi
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    exec "$GAME" --scene LiquidLab
fi

echo "No display: playing the built-in demos headlessly."
mkdir -p out
"$GAME" --demo
"$GAME" --demo liquid
for frames in 60 300; do
    "$GAME" --headless --scene LiquidLab --frames "$frames" --screenshot "out/liquidlab-${frames}-frames.png"
done
echo "Screenshots are in out/."
