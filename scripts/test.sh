#!/usr/bin/env bash
# Sets up the machine, builds the game and runs every test: once in the optimised build (then
# each test binary as a whole, shuffled, and the media tests with the machine's own sound device),
# once more under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
# Every C++ file keeps the one shape .clang-format gives.
git -C "$root" ls-files -z -- '*.cpp' '*.h' | (cd "$root" && xargs -0 clang-format --dry-run --Werror)
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-dummy} SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
jobs=$(nproc)

"$root/scripts/build.sh" build
ctest --test-dir "$root/build" --output-on-failure -j"$jobs" --timeout 600

# ctest runs every test in a process of its own, which hides state one test leaves to the next:
# each test binary runs once more as a whole, in shuffled order. VELMORA_TEST_SEED replays a run.
seed=${VELMORA_TEST_SEED:-$((RANDOM % 99999 + 1))}
echo "Whole test binaries in shuffled order, seed $seed (replay: VELMORA_TEST_SEED=$seed)"
for binary in "$root"/build/tests/test_*; do
  [[ -x $binary ]] || continue
  echo "== $(basename "$binary")"
  "$binary" --gtest_shuffle --gtest_random_seed="$seed" --gtest_brief=1
done
# The sound device as the machine has it (no sound card on most build machines), not the dummy.
env -u SDL_AUDIODRIVER "$root/build/tests/test_sdl" --gtest_filter='MediaTest.*' --gtest_brief=1

"$root/scripts/build.sh" build-asan -DVELMORA_SANITIZE=ON -DVELMORA_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug
ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir "$root/build-asan" --output-on-failure -j"$jobs" --timeout 900

# The game's libraries built with clang, and every fuzz target replaying its seeds and saved crashes.
cmake -S "$root" -B "$root/build-fuzz" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 \
  -DVELMORA_FUZZ=ON -DVELMORA_BENCH=OFF >/dev/null
cmake --build "$root/build-fuzz" -j"$jobs" --target fuzz_targets
ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir "$root/build-fuzz" --output-on-failure -j"$jobs" -L fuzz --timeout 300
