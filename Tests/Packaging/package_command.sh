#!/usr/bin/env bash
# The README's package command (scripts/package.sh) on a machine that has only what building and
# running need: in a private mount namespace the test frameworks' headers and CMake packages are
# hidden (a project that asks for GoogleTest no longer configures there, which is checked first)
# and the source tree's build folder is a temporary one, holding a copy of this release build so
# that nothing is compiled again. The command configures, builds and makes the package, which
# holds the executable and lintian accepts; outside the namespace nothing has changed.
# Usage: package_command.sh SOURCE_FOLDER BUILD_FOLDER VERSION
set -euo pipefail
source="$1" build="$2" version="$3"
fail() { echo "FAIL: $*"; exit 1; }
# Its own namespace: a mount there is undone when the namespace ends, however the test ends.
if [ -z "${QUORVANE_PACKAGE_TEST_INSIDE:-}" ]; then
  map=()
  [ "$(id -u)" = 0 ] || map=(--map-root-user)
  unshare --mount "${map[@]}" true 2>/dev/null || { echo "SKIP: no private mount namespace here"; exit 77; }
  exec env QUORVANE_PACKAGE_TEST_INSIDE=1 unshare --mount --propagation private "${map[@]}" bash "$0" "$@"
fi
# The package command builds into the source tree's build/Release: this build must be that one
# for its copy to be taken as built.
[ "$(realpath "$build")" = "$(realpath "$source/build/Release")" ] \
  || { echo "SKIP: the build folder is not $source/build/Release"; exit 77; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export HOME="$work/home" LC_ALL=C.UTF-8
mkdir -p "$HOME" "$work/empty" "$work/build/Release"

# A container may give a namespace but no mounts in it.
mkdir -p "$work/probe-mount"
mount --bind "$work/probe-mount" "$work/probe-mount" 2>/dev/null || { echo "SKIP: no bind mounts here"; exit 77; }
umount "$work/probe-mount"
# What libgtest-dev and libgmock-dev install, and the benchmark library's CMake package.
hidden=0
for path in /usr/include/gtest /usr/include/gmock /usr/src/googletest /usr/lib/*/cmake/GTest \
  /usr/lib/*/cmake/benchmark; do
  [ -d "$path" ] || continue
  mount --bind "$work/empty" "$path"
  hidden=$((hidden + 1))
done
for path in /usr/lib/*/libgtest*.a /usr/lib/*/libgmock*.a /usr/lib/*/libgtest*.so* /usr/lib/*/libgmock*.so*; do
  [ -e "$path" ] || continue
  mount --bind /dev/null "$path"
  hidden=$((hidden + 1))
done
echo "hidden: $hidden folders and files of the test frameworks"
mkdir -p "$work/probe"
cat > "$work/probe/CMakeLists.txt" <<'CMAKE'
cmake_minimum_required(VERSION 3.25)
project(Probe LANGUAGES CXX)
find_package(GTest REQUIRED)
CMAKE
if cmake -S "$work/probe" -B "$work/probe/build" > "$work/probe.log" 2>&1; then
  cat "$work/probe.log"
  fail "GoogleTest is still within reach of a configure"
fi

# This build, less its tests and benchmarks, where the command builds.
packages_before="$(find "$build" -maxdepth 1 -name '*.deb' -printf '%f %T@\n' | sort)"
tar -C "$build" --exclude=./Tests --exclude=./Benchmarks --exclude=./Testing --exclude=./TestArtifacts -cf - . \
  | tar -C "$work/build/Release" -xf -
mount --bind "$work/build" "$source/build"
# CTest's working folder lay in the build folder just covered.
cd "$work"
status=0
bash "$source/scripts/package.sh" > "$work/package.log" 2>&1 || status=$?
cat "$work/package.log"
[ "$status" = 0 ] || fail "the package command failed (status $status)"
grep -q 'QUORVANE_TESTS:BOOL=OFF' "$work/build/Release/CMakeCache.txt" || fail "the package was configured with the tests"
arch="$(dpkg --print-architecture)"
deb="$work/build/Release/quorvane_${version}_${arch}.deb"
[ -f "$deb" ] || fail "no $(basename "$deb") in build/Release: $(ls "$work/build/Release")"
dpkg-deb -c "$deb" > "$work/contents.txt"
grep -qE ' \./usr/bin/quorvane$' "$work/contents.txt" || fail "the package holds no /usr/bin/quorvane"
lintian --fail-on error --tag-display-limit 0 "$deb" || fail "lintian finds errors in the package"
umount "$source/build"
[ "$(find "$build" -maxdepth 1 -name '*.deb' -printf '%f %T@\n' | sort)" = "$packages_before" ] \
  || fail "the package command wrote into the build folder outside the namespace"
echo "PASS: the package command without the test frameworks made $(basename "$deb")"
