#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each one for a while
# (default 30 s; scripts/fuzz.sh 600 for ten minutes each).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
seconds=${1:-30}

bash scripts/install-deps.sh
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DNOTEBOOK_FUZZ=ON -DNOTEBOOK_TESTS=OFF \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-fuzz -j"$(nproc)"

export QT_QPA_PLATFORM=offscreen
for target in build-fuzz/fuzz/fuzz_*; do
  [ -x "$target" ] || continue
  name=$(basename "$target"); name=${name#fuzz_}
  work=$(mktemp -d)
  seeds="fuzz/corpus/$name"
  echo "fuzzing $name for $seconds s"
  if ! "$target" -max_total_time="$seconds" -rss_limit_mb=1536 -timeout=10 \
       -artifact_prefix="$work/" "$work" ${seeds:+$( [ -d "$seeds" ] && echo "$seeds")}; then
    # Print the failing input so that the failure can be reproduced from the log.
    for artifact in "$work"/crash-* "$work"/leak-* "$work"/timeout-* "$work"/oom-*; do
      [ -e "$artifact" ] || continue
      echo "failing input $(basename "$artifact") (base64):"
      base64 "$artifact"
    done
    rm -rf "$work"
    exit 1
  fi
  rm -rf "$work"
done
