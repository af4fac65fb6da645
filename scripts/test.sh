#!/usr/bin/env bash
# Sets up (the packages building, running and testing need), then builds and runs every test in
# two configurations: Debug with the address and undefined-behaviour sanitizers (build/Debug),
# and Release without them, warnings treated as errors (build/Release). Both suites run even
# when the first fails; the status is a failure when either did. Prints each stage's wall time.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
stage() { echo "=== $1: $(( SECONDS - started )) s"; started=$SECONDS; }
started=$SECONDS
"$root/scripts/setup.sh" packages.txt test-packages.txt
stage "setup"
# Back to back, each with every core. The release build is made with CMake's default generator
# (Unix Makefiles), the sanitizer build with Ninja: the project builds with either.
QUORVANE_GENERATOR=Ninja \
  "$root/scripts/build.sh" Debug -DQUORVANE_TESTS=ON -DQUORVANE_BENCHMARKS=ON
stage "Debug build"
QUORVANE_GENERATOR="Unix Makefiles" \
  "$root/scripts/build.sh" Release -DQUORVANE_TESTS=ON -DQUORVANE_BENCHMARKS=ON -DQUORVANE_WERROR=ON
stage "Release build"
# A slot and a half for each core: a display test holds two, so at most three sessions run for
# every four cores beside the tests without a display (on an idle 8-core machine, six sessions
# at once finished the release build's tests in 132 s, four in 158 s and eight in 128 s).
# The sanitizer build's sessions are each two to three times slower: a slot a core there, so
# that its display tests do not wait past their limits behind each other.
release_jobs="${QUORVANE_TEST_JOBS:-$(( $(nproc) * 3 / 2 ))}"
debug_jobs="${QUORVANE_TEST_JOBS:-$(nproc)}"
status=0
# The suite runs a dozen desktop sessions side by side as one user, and each session's programs
# (its bus, portal and file-system services, the desktop host, Quorvane's own watchers) take
# inotify instances: beside them the kernel's default of 128 a user was used up, and a watcher
# that started then got none. The limit is raised for this boot where it is lower (as root, or
# through sudo as the set-up does); where it can't be, the run says so and goes on.
inotify_limit=/proc/sys/fs/inotify/max_user_instances
if [ -r "$inotify_limit" ] && [ "$(cat "$inotify_limit")" -lt 1024 ]; then
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  echo 1024 | $sudo_cmd tee "$inotify_limit" >/dev/null 2>&1 \
    || echo "note: fs.inotify.max_user_instances is $(cat "$inotify_limit") and can't be raised here: tests that watch folders may find none left"
fi
# The tree's style is checked, not reviewed: a file clang-format would change fails the run.
"$root/scripts/check-format.sh" || status=1
stage "format check"
# Each suite starts from what a new machine has: empty cache, temporary and runtime folders of
# its own, taken away afterwards with whatever a test left running and any mount made in them
# (Tests/Support/own_session.py). Nothing of the user's is touched.
for type in Debug Release; do
  jobs="$release_jobs"
  [ "$type" = Debug ] && jobs="$debug_jobs"
  (cd "$root/build/$type" && "$root/Tests/Support/own_session.py" --fresh \
    ctest --output-on-failure --timeout 300 -j "$jobs") || status=1
  stage "$type tests"
done
exit "$status"
