#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: the unit and window
# tests, the Debian package test, the software arithmetic, ARM64 and WebAssembly builds
# against the reference, the sanitizer build, the end-to-end print test and the bounded
# fuzz runs.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

export QT_QPA_PLATFORM=offscreen
jobs=$(nproc 2>/dev/null || echo 2)
# Each stage says when it began, so that a slow run shows where its time went.
stage() { echo "== $1 (at $((SECONDS / 60)) min $((SECONDS % 60)) s)"; }

stage "build"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$jobs"

if [ -f scripts/cups-setup.sh ]; then
  stage "print system"
  bash scripts/cups-setup.sh || echo "CUPS could not be started: the print-queue test will be skipped"
fi

stage "tests"
ctest --test-dir build --output-on-failure -j"$jobs"

stage "Debian package (built, installed, tried and purged again)"
bash scripts/package-test.sh build

stage "the software extended arithmetic on x86-64 (what ARM64 and WebAssembly compute with)"
cmake -S . -B build-soft -G Ninja -DBRANKY_SOFT_EXTENDED=ON -DBRANKY_BUILD_UI=OFF -DBRANKY_BUILD_BENCH=OFF >/dev/null
cmake --build build-soft -j"$jobs" --target calc_tests gate-bars
ctest --test-dir build-soft --output-on-failure -j"$jobs" -R '^(calc_tests|gate_bars_differential)$'

stage "ARM64: cross-compiled, tests under qemu-user"
cmake --preset aarch64 >/dev/null
cmake --build --preset aarch64 -j"$jobs"
ctest --preset aarch64 -j"$jobs"

stage "WebAssembly: Emscripten, gate-bars.js under node"
cmake --preset wasm >/dev/null
cmake --build --preset wasm -j"$jobs"
ctest --preset wasm -j"$jobs"

stage "the web page in Debian's chromium"
bash scripts/web-test.sh

stage "sanitizer build (address + undefined)"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DBRANKY_SANITIZE=ON -DBRANKY_BUILD_BENCH=OFF >/dev/null
cmake --build build-asan -j"$jobs"
# Qt and fontconfig keep caches until exit; leak reports there are not ours.
ASAN_OPTIONS=detect_leaks=1 ctest --test-dir build-asan --output-on-failure -j"$jobs" -R '^calc_'
ASAN_OPTIONS=detect_leaks=0 ctest --test-dir build-asan --output-on-failure -j"$jobs" -E '^calc_|cups|differential'

if [ -f scripts/run-fuzzers.sh ]; then
  stage "fuzzing"
  bash scripts/run-fuzzers.sh
fi
stage "done"
