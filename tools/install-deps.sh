#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, only those missing.
set -euo pipefail
pkgs=(
  build-essential cmake ninja-build pkg-config python3
  libsdl2-dev libcairo2-dev libpixman-1-dev libpango1.0-dev fonts-wqy-microhei
  libcurl4-openssl-dev nlohmann-json3-dev libcpp-httplib-dev liblitehtml-dev
  libgtest-dev libgmock-dev libbenchmark-dev
)
if [ "${1:-}" = "--ci" ]; then
  pkgs+=(clang libclang-rt-14-dev)
fi
# bench/window_host.py: the window host on a virtual X display; bench/whole_road_memory.sh
# --heap: the heap profiler.
if [ "${1:-}" = "--bench" ]; then
  pkgs+=(xvfb x11-utils heaptrack)
fi
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
