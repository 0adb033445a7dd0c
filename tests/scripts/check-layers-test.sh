#!/usr/bin/env bash
# The layer check on a small tree: clean includes pass, an upward or sideways include fails and is
# named with its file and line.
set -euo pipefail
CHECK="$(cd "$(dirname "$0")/../.." && pwd)/scripts/check-layers.sh"
tree="$(mktemp -d)"
trap 'rm -rf "$tree"' EXIT

mkdir -p "$tree"/engine/core "$tree"/engine/physics "$tree"/core "$tree"/gameplay "$tree"/liquid
printf '#pragma once\n' >"$tree/engine/core/Object.h"
printf '#include "engine/core/Object.h"\n' >"$tree/engine/physics/Body.h"
printf '#include "engine/physics/Body.h"\n#include "core/Base.h"\n' >"$tree/liquid/Drop.h"
printf '#include "engine/core/Object.h"\n' >"$tree/core/Base.h"
printf '#include "liquid/Drop.h"\n' >"$tree/gameplay/Glass.h"
"$CHECK" "$tree" >/dev/null || { echo "a clean tree was rejected"; exit 1; }

expect_failure() {  # file line include what
    printf '// planted\n#include "%s"\n' "$3" >"$tree/$1"
    if out="$("$CHECK" "$tree" 2>&1)"; then
        echo "accepted $1 including $3"; exit 1
    fi
    grep -q "^$1:$2: includes \"$3\"" <<<"$out" || { echo "not named: $out"; exit 1; }
    rm "$tree/$1"
}
expect_failure engine/core/Up.h 2 gameplay/Glass.h      # engine reaching into the game
expect_failure engine/core/Cycle.h 2 engine/physics/Body.h  # base reaching into a heavier target
expect_failure liquid/Side.h 2 gameplay/Glass.h         # a subsystem reaching up
expect_failure core/Test.h 2 tests/engine/Support.h     # production code using test code
echo "check-layers-test: ok"
