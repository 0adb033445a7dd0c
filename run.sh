#!/usr/bin/env bash
# Installs, builds and starts the game. Arguments go to the game (./run.sh --help lists them).
# Without arguments: the game in a window (the loading screen, then the home screen), or, without
# a display, the built-in demos played headlessly and screenshots of the loading screen, the home
# screen and an open recipe menu saved in out/, then a level played by the autoplay, recorded and
# replayed, with shots of the glass filling and of the empty glass.
#   ./run.sh --dev-services [game arguments]   the game against the local development server,
#                                              whose record is out/devserver.jsonl
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
GAME=./build/app/mixsip

if [ "${1:-}" = "--dev-services" ]; then
    shift
    cmake --build build -j "$(nproc)" --target mixsip mixsip-devserver
    mkdir -p out
    ./build/tools/mixsip-devserver --record out/devserver.jsonl \
        --endpoints-file out/endpoints.json >out/devserver.url &
    SERVER=$!
    # A background job ignores SIGINT, so the server is stopped with SIGTERM.
    trap 'kill -TERM "$SERVER" 2>/dev/null; wait "$SERVER" 2>/dev/null || true' EXIT
    for _ in $(seq 100); do
        grep -q "listening on" out/devserver.url 2>/dev/null && break
        kill -0 "$SERVER" 2>/dev/null || { echo "the development server did not start" >&2; exit 1; }
        sleep 0.1
    done
    echo "Development server: $(cat out/devserver.url); its record is out/devserver.jsonl"
    if [ $# -eq 0 ]; then
        if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
            set --
        else
            # 20 s of play: the send queue flushes every 15 s.
            set -- --headless --frames 1200
        fi
    fi
    MIXSIP_ENDPOINTS_FILE=out/endpoints.json "$GAME" "$@"
    exit $?
fi

cmake --build build -j "$(nproc)" --target mixsip

if [ $# -gt 0 ]; then
    exec "$GAME" "$@"
fi
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    exec "$GAME"
fi

echo "No display: playing the built-in demos headlessly."
mkdir -p out
"$GAME" --demo
"$GAME" --demo liquid
# The character's fifteen reactions, mid-animation, on one sheet: out/endings.png.
"$GAME" --demo endings
# From the start: the loading screen after one second, the home screen after five.
"$GAME" --headless --frames 60 --screenshot out/loading.png
"$GAME" --headless --frames 300 --screenshot out/home.png
"$GAME" --headless --scene Home --open-menu normal --frames 60 --screenshot out/home-normal-menu.png
"$GAME" --headless --scene Home --open-menu drink --frames 60 --screenshot out/home-drink-menu.png
"$GAME" --headless --scene Home --frames 60 --size 1280x720 --screenshot out/home-landscape.png
for frames in 60 300; do
    "$GAME" --headless --scene LiquidLab --frames "$frames" --screenshot "out/liquidlab-${frames}-frames.png"
done
"$GAME" --headless --scene LiquidLab --prop WaterWheel --frames 300 --size 1280x720 \
    --screenshot out/liquidlab-shelf.png
# The two other modes' scenes, as they open.
"$GAME" --headless --scene Buffet --frames 300 --screenshot out/buffet.png
"$GAME" --headless --scene Redar --frames 300 --screenshot out/redar.png
# A level played from the home screen by the autoplay, recorded, then replayed from the recording:
# both runs end in the same state. It plays on a fresh store of its own, so the player's unlocks and
# play counts stay untouched.
rm -rf out/level-data
MIXSIP_DATA_DIR="$PWD/out/level-data" "$GAME" --headless --autoplay normal --autoplay-shots out \
    --record out/level.rec | tee out/level.log
RECORDED="$(grep '^state hash:' out/level.log)"
REPLAYED="$(MIXSIP_DATA_DIR="$PWD/out/level-data" "$GAME" --replay out/level.rec | grep '^state hash:')"
if [ "$RECORDED" = "$REPLAYED" ]; then
    echo "The recorded level (out/level.rec) replays to the same state ($REPLAYED)."
else
    echo "The replay of out/level.rec ended elsewhere: recorded '$RECORDED', replayed '$REPLAYED'" >&2
    exit 1
fi
echo "Screenshots are in out/ (the level: out/level-filling.png, out/level-empty.png; the reactions:"
echo "out/endings.png)."
