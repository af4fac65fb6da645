#!/usr/bin/env bash
# Sets up (the packages building and running need), builds a release build without the tests and
# benchmarks (so that neither their frameworks nor their time are needed) into build/Release, and
# makes the Debian package of it there: build/Release/quorvane_<version>_<architecture>.deb.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/setup.sh" packages.txt
"$root/scripts/build.sh" Release -DQUORVANE_TESTS=OFF -DQUORVANE_BENCHMARKS=OFF
(cd "$root/build/Release" && cpack -G DEB)
