#!/usr/bin/env bash
# Installs, builds and starts the game. Arguments go to the game, e.g. ./run.sh --demo
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)" --target mixsip
if [ $# -eq 0 ]; then
    exec ./build/app/mixsip --demo
fi
exec ./build/app/mixsip "$@"
