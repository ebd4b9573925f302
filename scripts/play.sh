#!/usr/bin/env bash
# Sets up the machine, builds the game and starts it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh" build -DVELMORA_BENCH=OFF
cd "$root" && exec "$root/build/velmora" "$@"
