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
  corpora=()
  [ -d "fuzz/corpus/$name" ] && corpora+=("fuzz/corpus/$name")
  # a target beside another (rtf_layout beside rtf) starts from its seeds too
  base=${name%%_*}
  [ "$base" != "$name" ] && [ -d "fuzz/corpus/$base" ] && corpora+=("fuzz/corpus/$base")
  # A target whose seeds are made rather than stored has a seeds_<name> program.
  if [ -x "build-fuzz/fuzz/seeds_$name" ]; then
    mkdir "$work/seeds"
    "build-fuzz/fuzz/seeds_$name" "$work/seeds"
    corpora+=("$work/seeds")
  fi
  mkdir "$work/corpus" "$work/artifacts"
  echo "fuzzing $name for $seconds s"
  if ! "$target" -max_total_time="$seconds" -rss_limit_mb=1536 -timeout=10 \
       -artifact_prefix="$work/artifacts/" "$work/corpus" "${corpora[@]}"; then
    # Print the failing input so that the failure can be reproduced from the log.
    for artifact in "$work"/artifacts/crash-* "$work"/artifacts/leak-* "$work"/artifacts/timeout-* "$work"/artifacts/oom-*; do
      [ -e "$artifact" ] || continue
      echo "failing input $(basename "$artifact") (base64):"
      base64 "$artifact"
    done
    rm -rf "$work"
    exit 1
  fi
  rm -rf "$work"
done
