#!/usr/bin/env bash
# Builds the benchmarks (Release) and runs them all, or the ones named.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
bash scripts/install-deps.sh
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DNOTEBOOK_BENCH=ON -DNOTEBOOK_TESTS=OFF >/dev/null
cmake --build build-bench -j"$(nproc)"
export QT_QPA_PLATFORM=offscreen
# The benchmark programs: executable files only (not the _autogen folders).
if [ $# -gt 0 ]; then
  names=("$@")
else
  names=()
  while IFS= read -r b; do names+=("${b#bench_}"); done \
    < <(find build-bench/bench -maxdepth 1 -type f -name 'bench_*' -perm -u+x -printf '%f\n' | sort)
fi
# Every benchmark runs; one that misses its goal exits non-zero, which is
# reported at the end.
missed=()
for n in "${names[@]}"; do
  echo "== $n"
  "build-bench/bench/bench_$n" || missed+=("$n")
done
if [ ${#missed[@]} -gt 0 ]; then
  echo "goals missed by: ${missed[*]}"
  exit 1
fi
