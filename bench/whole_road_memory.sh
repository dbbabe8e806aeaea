#!/usr/bin/env bash
# Peak memory of the whole road played headless (tools/play/whole_road.json on a fresh data
# folder): the peak RSS, and with --heap the heap's peak and its largest holders (heaptrack).
#   bench/whole_road_memory.sh [--heap] [BUILD]     (BUILD: a build folder, default build)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
heap=0
if [ "${1:-}" = "--heap" ]; then heap=1; shift; fi
build=$(cd "${1:-$root/build}" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/data" "$work/shots"
cd "$work/shots"
/usr/bin/time -f "peak RSS %M KB, %U s user" "$build/verdalis" \
  --script "$root/tools/play/whole_road.json" --data-dir "$work/data" >/dev/null
if [ $heap = 1 ]; then
  rm -rf "$work/data" && mkdir "$work/data"
  heaptrack -o "$work/heap" "$build/verdalis" --script "$root/tools/play/whole_road.json" \
    --data-dir "$work/data" >/dev/null 2>&1
  heaptrack_print -f "$work/heap.zst" --print-peaks 0 --print-allocators 0 --print-temporary 0 \
    --print-leaks 0 2>/dev/null | grep -E "peak heap|peak RSS"
  # The largest holders at the heap's peak, each with its first few callers (the listing is cut
  # short, which ends heaptrack_print early).
  heaptrack_print -f "$work/heap.zst" --print-peaks 1 --print-allocators 0 --print-temporary 0 \
    --print-leaks 0 -n 10 -s 8 2>/dev/null | sed -n '/PEAK MEMORY CONSUMERS/,$p' | head -150 ||
    true
fi
