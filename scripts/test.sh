#!/usr/bin/env bash
# Installs the packages, builds everything with AddressSanitizer and
# UndefinedBehaviorSanitizer and runs the whole test suite; then checks the
# release build: the benchmarks once, and the Debian package made from it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset dev >/dev/null
cmake --build --preset dev
ctest --preset dev --parallel 2
# One release build of what the user runs and of the benchmarks (no tests)
# serves two checks. The benchmarks run once on a small collection, so that
# they keep building and running (nothing is timed against a goal). The
# Debian package made from the same build is installed into a root of its
# own and run as a user with an empty home, and lintian checks it
# (tests/install/check_package.sh).
cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUILLERY_BUILD_BENCH=ON \
  -DQUILLERY_BUILD_TESTS=OFF -DQUILLERY_BUILD_GUI=ON >/dev/null
cmake --build build/bench --target programs quillery-gen quillery-bench
build/bench/bin/quillery-gen --volumes 1000 --out build/bench/data/gen-check >/dev/null
build/bench/bin/quillery-bench --data-dir=build/bench/data --sizes=1000 --benchmark_min_time=0.01 >/dev/null
QUILLERY_LINTIAN=1 bash tests/install/check_package.sh build/bench
# Each fuzz target runs for a short while (clang, libFuzzer, AddressSanitizer
# and UndefinedBehaviorSanitizer), so that a regression in a reader shows.
QUILLERY_FUZZ_BUILD=build/fuzz bash fuzz/run 10
