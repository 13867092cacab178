#!/usr/bin/env bash
# Builds everything and runs every test: GCC build with CTest, the library built and tested
# with clang, the threaded tests again under ThreadSanitizer, and the library's fuzzer.
source "$(dirname "$0")/common.sh"
FUZZ_SECONDS=${FUZZ_SECONDS:-60}

ensure_packages

configure_build "$KAPO_BUILD" "${KAPO_GCC[@]}"
build "$KAPO_BUILD"
say "tests (GCC)"
ctest --test-dir "$KAPO_BUILD" -j "$KAPO_JOBS" --output-on-failure

CLANG_BUILD=$KAPO_BUILD-clang
configure_build "$CLANG_BUILD" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang -DKAPO_LIBRARY_ONLY=ON
build "$CLANG_BUILD"
say "tests (library, clang)"
ctest --test-dir "$CLANG_BUILD" -j "$KAPO_JOBS" --output-on-failure

TSAN_BUILD=$KAPO_BUILD-tsan
configure_build "$TSAN_BUILD" -DCMAKE_CXX_COMPILER=g++ -DCMAKE_C_COMPILER=gcc -DKAPO_SANITIZE=thread
build "$TSAN_BUILD" threads_tests
say "tests (threads, ThreadSanitizer)"
ctest --test-dir "$TSAN_BUILD" -L threads -j "$KAPO_JOBS" --output-on-failure --no-tests=ignore

FUZZ_BUILD=$KAPO_BUILD-fuzz
configure_build "$FUZZ_BUILD" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang \
  -DKAPO_LIBRARY_ONLY=ON -DKAPO_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo
build "$FUZZ_BUILD" fuzz_checks
say "fuzzing the library for ${FUZZ_SECONDS}s"
corpus=$FUZZ_BUILD/corpus
mkdir -p "$corpus"
cp -n "$KAPO_ROOT"/logformat/fuzz/corpus/* "$corpus"/
(cd "$FUZZ_BUILD" && ./logformat/fuzz/fuzz_checks -max_total_time="$FUZZ_SECONDS" -max_len=4096 \
  -print_final_stats=1 -artifact_prefix="$FUZZ_BUILD/" "$corpus")
say "all tests passed"
