#!/usr/bin/env bash
# Fails on an include that points up the layers or sideways between subsystems that may not use
# each other, naming the file and line. Layers, lowest first:
#   engine (split by weight, below) < platform < subsystems < content < app
# tests/, bench/ may include anything; tools/ may use the engine only.
#   ./scripts/check-layers.sh [root]
set -euo pipefail
ROOT="${1:-$(cd "$(dirname "$0")/.." && pwd)}"
cd "$ROOT"

ENGINE_BASE="engine/core engine/math engine/routine engine/tween"
ENGINE_ALL="$ENGINE_BASE engine/settings engine/net engine/physics engine/render engine/graphics \
engine/render/gles engine/render/sdl engine/input engine/input/sdl engine/ui engine/audio \
engine/animation engine/assets engine/text"
SDK="publisher_sdk/core publisher_sdk/analytics"
SUBSYSTEMS="core presentation $SDK services ads liquid startup gameplay ending"

# What each layer may include besides itself.
allowed() {
    local base="engine/math"
    case "$1" in
        engine/math) echo "" ;;
        # The objects and the runtime sit under the routines and tweens, which plug into them.
        engine/core) echo "$base" ;;
        engine/routine | engine/tween) echo "engine/core $base" ;;
        engine/settings | engine/net | engine/physics | engine/render) echo "$ENGINE_BASE" ;;
        engine/graphics | engine/render/gles) echo "engine/render $ENGINE_BASE" ;;
        engine/input) echo "engine/graphics engine/render $ENGINE_BASE" ;;
        engine/audio | engine/assets | engine/text) echo "$ENGINE_BASE" ;;
        engine/animation) echo "engine/graphics engine/render $ENGINE_BASE" ;;
        engine/ui) echo "engine/animation engine/input engine/graphics engine/render $ENGINE_BASE" ;;
        engine/render/sdl | engine/input/sdl)
            echo "engine/render/sdl engine/render/gles engine/input engine/graphics engine/render \
$ENGINE_BASE" ;;
        engine/testing) echo "$ENGINE_ALL" ;;
        platform) echo "$ENGINE_ALL" ;;
        core) echo "$ENGINE_ALL platform" ;;
        presentation | liquid) echo "core $ENGINE_ALL platform" ;;
        publisher_sdk/core) echo "core $ENGINE_ALL platform" ;;
        publisher_sdk/analytics) echo "publisher_sdk/core core $ENGINE_ALL platform" ;;
        services) echo "$SDK core $ENGINE_ALL platform" ;;
        ads) echo "services presentation $SDK core $ENGINE_ALL platform" ;;
        startup) echo "ads services presentation $SDK core $ENGINE_ALL platform" ;;
        gameplay) echo "liquid startup ads services presentation $SDK core $ENGINE_ALL platform" ;;
        ending) echo "gameplay liquid startup ads services presentation $SDK core $ENGINE_ALL \
platform" ;;
        content) echo "$SUBSYSTEMS $ENGINE_ALL platform" ;;
        app) echo "content $SUBSYSTEMS $ENGINE_ALL platform" ;;
        tools) echo "$ENGINE_ALL" ;;
        *) echo "" ;;
    esac
}

mapfile -t files < <(find engine platform core presentation publisher_sdk services ads liquid \
    startup gameplay ending content app tools -type f \( -name '*.h' -o -name '*.cpp' \) \
    2>/dev/null | sort)
layers="$ENGINE_ALL engine/testing platform $SUBSYSTEMS content app tools"
table=""
for layer in $layers; do table+="$layer=$(allowed "$layer");"; done

# One pass over every include line; the layer of a path is its longest known folder prefix.
awk -v table="$table" '
function layer_of(path,    parts, n) {
    n = split(path, parts, "/")
    if (n >= 3 && (parts[1] "/" parts[2] "/" parts[3]) in known) return parts[1] "/" parts[2] "/" parts[3]
    if (n >= 2 && (parts[1] "/" parts[2]) in known) return parts[1] "/" parts[2]
    if (n >= 2 && parts[1] in known) return parts[1]
    if (parts[1] == "tests" || parts[1] == "bench") return parts[1]
    return ""
}
BEGIN {
    n = split(table, rows, ";")
    for (i = 1; i <= n; i++) {
        if (rows[i] == "") continue
        split(rows[i], kv, "=")
        known[kv[1]] = 1
        may[kv[1]] = " " kv[1] " " kv[2] " "
    }
}
/^[ \t]*#[ \t]*include[ \t]*"/ {
    target = $0
    sub(/^[ \t]*#[ \t]*include[ \t]*"/, "", target)
    sub(/".*$/, "", target)
    from = layer_of(FILENAME)
    to = layer_of(target)
    if (from == "" || to == "") next
    if (index(may[from], " " to " ") == 0) {
        printf "%s:%d: includes \"%s\": %s may not use %s\n", FILENAME, FNR, target, from, to
        bad++
    }
}
END { exit bad > 0 ? 1 : 0 }
' "${files[@]}" >&2 && status=0 || status=$?

if [ "$status" -ne 0 ]; then
    echo "check-layers: includes against the layers (see above)" >&2
    exit 1
fi
echo "check-layers: ok (${#files[@]} files)"
