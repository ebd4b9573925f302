#!/usr/bin/env bash
# Runs a fuzz target once over every file of the given folders (seeds and saved crashes): a
# regression check that takes seconds, no fuzzing. With --every-seed <label> the target reports
# "<label>: n" on exit, and the replay also fails unless every seed (a file of the first folder)
# counted: a target whose seeds stop short of the code it is for reaches nothing.
# Usage: run-corpus.sh [--every-seed <label>] <target> <seeds> [<folder>...]
set -euo pipefail
label=
if [ "${1:-}" = --every-seed ]; then label=$2; shift 2; fi
target=$1; shift
options=(-rss_limit_mb=4096 -timeout=60)
inputs() {
  for dir in "$@"; do
    [ -d "$dir" ] && find "$dir" -type f ! -name '.*' -print0
  done
  return 0
}
seeds=(); rest=()
while IFS= read -r -d '' f; do seeds+=("$f"); done < <(inputs "$1")
while IFS= read -r -d '' f; do rest+=("$f"); done < <(inputs "${@:2}")
if [ -z "$label" ]; then
  if [ $((${#seeds[@]} + ${#rest[@]})) -eq 0 ]; then
    echo "no inputs for $target" >&2
    exit 1
  fi
  exec "$target" "${options[@]}" "${seeds[@]}" "${rest[@]}"
fi
if [ ${#seeds[@]} -eq 0 ]; then
  echo "no seeds for $target" >&2
  exit 1
fi
log=$(mktemp)
trap 'rm -f "$log"' EXIT
status=0
"$target" "${options[@]}" "${seeds[@]}" 2>"$log" || status=$?
cat "$log" >&2
[ "$status" -eq 0 ] || exit "$status"
counted=$(sed -n "s/^$label: \([0-9]*\)$/\1/p" "$log" | tail -n 1)
if [ "${counted:-0}" -lt ${#seeds[@]} ]; then
  echo "$target: $label ${counted:-0} of ${#seeds[@]} seeds" >&2
  exit 1
fi
[ ${#rest[@]} -eq 0 ] || "$target" "${options[@]}" "${rest[@]}"
