#!/usr/bin/env bash
# Runs a fuzz target once over every file of the given folders (seeds and saved crashes): a
# regression check that takes seconds, no fuzzing. Usage: run-corpus.sh <target> <folder>...
set -euo pipefail
target=$1; shift
files=()
for dir in "$@"; do
  [ -d "$dir" ] || continue
  while IFS= read -r -d '' f; do files+=("$f"); done < <(find "$dir" -type f ! -name '.*' -print0)
done
if [ ${#files[@]} -eq 0 ]; then
  echo "no inputs for $target" >&2
  exit 1
fi
exec "$target" -rss_limit_mb=4096 -timeout=60 "${files[@]}"
