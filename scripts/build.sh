#!/usr/bin/env bash
# Configures and builds into build/<type> (type: Release or Debug; Debug adds the sanitizers).
# Further arguments go to CMake (e.g. -DQUORVANE_WERROR=ON).
# The generator: QUORVANE_GENERATOR (e.g. "Unix Makefiles", CMake's default, or Ninja); without
# it a build folder keeps the one it was made with, and a new one takes Ninja where it is
# installed. A folder made with another generator is configured afresh (its objects are built
# again).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
type="${1:-Release}"
shift || true
dir="$root/build/$type"
extra=()
[ "$type" = "Debug" ] && extra+=(-DQUORVANE_SANITIZE=ON)
made_with="$(sed -n 's/^CMAKE_GENERATOR:INTERNAL=//p' "$dir/CMakeCache.txt" 2>/dev/null || true)"
generator="${QUORVANE_GENERATOR:-$made_with}"
if [ -z "$generator" ]; then
  generator="Unix Makefiles"
  command -v ninja >/dev/null && generator=Ninja
fi
if [ -n "$made_with" ] && [ "$made_with" != "$generator" ]; then
  echo "build/$type was made with $made_with: configured afresh for $generator"
  extra+=(--fresh)
fi
cmake -S "$root" -B "$dir" -G "$generator" -DCMAKE_BUILD_TYPE="$type" "${extra[@]}" "$@" >/dev/null
cmake --build "$dir" --parallel "${QUORVANE_BUILD_JOBS:-$(nproc)}"
