#!/usr/bin/env bash
# Installs the packages, builds everything with AddressSanitizer and
# UndefinedBehaviorSanitizer and runs the whole test suite.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset dev >/dev/null
cmake --build --preset dev
ctest --preset dev --parallel 2
# The benchmarks are not tests: build them in release mode and run the suite
# once on a small collection, so that they keep building and running.
cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUILLERY_BUILD_BENCH=ON \
  -DQUILLERY_BUILD_TESTS=OFF -DQUILLERY_BUILD_GUI=OFF >/dev/null
cmake --build build/bench --target quillery-gen quillery-bench
build/bench/bin/quillery-gen --volumes 1000 --out build/bench/data/gen-check >/dev/null
build/bench/bin/quillery-bench --data-dir=build/bench/data --sizes=1000 --benchmark_min_time=0.01 >/dev/null
# Each fuzz target runs for a short while (clang, libFuzzer, AddressSanitizer
# and UndefinedBehaviorSanitizer), so that a regression in a reader shows.
QUILLERY_FUZZ_BUILD=build/fuzz bash fuzz/run 10
