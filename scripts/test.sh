#!/usr/bin/env bash
# Builds everything and runs the whole test suite: once in a normal build
# (engine, command line and window tests) and once with the engine and command
# line tests under AddressSanitizer and UndefinedBehaviorSanitizer; then the
# engine, command line and run-host tests under ThreadSanitizer, and each
# fuzz target for a bounded time (TARVOSS_FUZZ_SECONDS, 60 by default); then
# the Windows build under Wine (scripts/test-windows.sh) and the package,
# packed from the normal build once its tests have passed.
#
# Each stage prints its wall time when it ends, and the suite ends with a
# table of them and the total. A stage that fails stops the suite and is
# named. Where a stage leaves a core idle at times (the ThreadSanitizer runs,
# which wait on their files' flushes; fuzzing, one target after another; the
# tests under Wine), the next build runs beside it, starting a compiler only
# while the machine has a core to spare, with its output in a log file of its
# own, shown when it fails.
set -euo pipefail
cd "$(dirname "$0")/.."

stage_names=()
stage_seconds=()
stage=""
stage_started=0
suite_started=$EPOCHSECONDS
declare -A beside_pid=() beside_log=()

print_table() {
  echo
  echo "| Stage | Wall time (s) |"
  echo "|---|---:|"
  local i
  for i in "${!stage_names[@]}"; do
    echo "| ${stage_names[$i]} | ${stage_seconds[$i]} |"
  done
  local total=$((EPOCHSECONDS - suite_started))
  echo "| total | $total ($((total / 60)) min $((total % 60)) s) |"
}

# A process and everything it started, children first.
end_tree() {
  local child
  for child in $(ps -o pid= --ppid "$1" 2>/dev/null); do
    end_tree "$child"
  done
  kill "$1" 2>/dev/null || true
}

on_exit() {
  local status=$?
  local name
  for name in "${!beside_pid[@]}"; do
    end_tree "${beside_pid[$name]}"
  done
  print_table
  if [ "$status" -ne 0 ]; then
    echo "FAILED: ${stage:-the suite} (exit status $status)" >&2
  fi
}
trap on_exit EXIT

begin() {
  stage=$1
  stage_started=$EPOCHSECONDS
  echo "=== $stage"
}

end() {
  local seconds=$((EPOCHSECONDS - stage_started))
  stage_names+=("$stage")
  stage_seconds+=("$seconds")
  echo "=== $stage: $seconds s"
  stage=""
}

# beside NAME LOG COMMAND...: runs the stage NAME in the background, its
# output in LOG, while the suite goes on; finish NAME waits for it.
beside() {
  local name=$1 log=$2
  shift 2
  echo "=== $name: beside the next stages, output in $log"
  mkdir -p "$(dirname "$log")"
  (
    started=$EPOCHSECONDS
    "$@"
    echo $((EPOCHSECONDS - started)) >"$log.seconds"
  ) >"$log" 2>&1 &
  beside_pid[$name]=$!
  beside_log[$name]=$log
}

finish() {
  local name=$1
  stage=$name
  local status=0
  wait "${beside_pid[$name]}" || status=$?
  unset "beside_pid[$name]"
  if [ "$status" -ne 0 ]; then
    echo "--- the last lines of ${beside_log[$name]}:"
    tail -n 100 "${beside_log[$name]}"
    exit "$status"
  fi
  stage_names+=("$name (beside)")
  stage_seconds+=("$(cat "${beside_log[$name]}.seconds")")
  echo "=== $name: done beside, $(cat "${beside_log[$name]}.seconds") s"
  stage=""
}

begin "install check"
scripts/install-deps.sh
end

begin "format check"
scripts/check-format.sh
end

jobs=$(nproc)
# A build beside a stage that keeps one core busy starts no new compiler while
# the machine is loaded with as many processes as it has cores.
beside_jobs=(-j "$jobs" -- -l "$jobs")

# A compiler cache, where one is installed (its objects in ~/.cache/ccache,
# outside the clone), for every build below and the Windows one. It is not
# installed for the suite: on a machine without a cache yet it only adds its
# own work to every compile.
if command -v ccache >/dev/null; then
  export CMAKE_CXX_COMPILER_LAUNCHER=ccache CMAKE_C_COMPILER_LAUNCHER=ccache
fi
# Each library and test executable compiled as one unit (the window's own
# libraries excepted, see gui/CMakeLists.txt): a quarter less compiling.
unity=(-DCMAKE_UNITY_BUILD=ON)

# The normal build is also the package's: configured for /usr and hardened
# as Debian's packages are (scripts/package.sh packs it at the end).
begin "build"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INSTALL_PREFIX=/usr \
  -DTARVOSS_WERROR=ON "${unity[@]}" >/dev/null
cmake --build build -j "$jobs"
end

begin "tests"
(cd build && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$jobs")
end

# The fuzz targets (clang) build beside the sanitizer stages: most of their
# time goes to one source, the vector cipher, on one core.
fuzz_seconds=${TARVOSS_FUZZ_SECONDS:-60}
fuzz_targets=(decrypt_fuzzer language_file_fuzzer key_argument_fuzzer journal_fuzzer)
fuzz_build() {
  cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
    -DCMAKE_CXX_COMPILER=clang++ -DTARVOSS_FUZZ=ON -DTARVOSS_BUILD_GUI=OFF -DTARVOSS_BUILD_TESTS=OFF "${unity[@]}" >/dev/null
  cmake --build build-fuzz --target "${fuzz_targets[@]}" "${beside_jobs[@]}"
}
beside "fuzz build" build-logs/fuzz-build.log fuzz_build

begin "ASan+UBSan build"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DTARVOSS_SANITIZE=ON -DTARVOSS_BUILD_GUI=OFF -DTARVOSS_WERROR=ON "${unity[@]}" >/dev/null
cmake --build build-asan -j "$jobs"
end

begin "ASan+UBSan tests"
(cd build-asan && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --output-on-failure -j "$jobs")
end

# ThreadSanitizer: the engine, the command line and the run host that carries
# a run's reports from its worker thread to the window.
tsan_tests=(
  tarvoss_platform_tests tarvoss_common_tests tarvoss_report_tests tarvoss_cipher_tests
  tarvoss_keys_tests tarvoss_layout_tests tarvoss_journal_tests tarvoss_gate_tests tarvoss_transforms_tests
  tarvoss_batch_tests tarvoss_run_texts_tests tarvoss_lang_tests tarvoss_cli_tests run_host_tests
)
begin "TSan build"
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARVOSS_THREAD_SANITIZE=ON -DTARVOSS_WERROR=ON "${unity[@]}" >/dev/null
cmake --build build-tsan -j "$jobs" --target tarvoss-cli tarvoss_data "${tsan_tests[@]}"
end


# The ThreadSanitizer runs go two at a time, longest first: each of the
# command line's tests on its own (the kill-and-recover ones take minutes
# each), the other binaries whole. Each run keeps its output in
# build-tsan/<name>.log, shown when it fails.
tsan_run() {
  local name=$1 test=$2
  shift 2
  local leaks=1
  # The recovery tests end child processes in the middle of a transform on
  # purpose, with its read-ahead thread still unjoined: not a leak of the program.
  [ "$test" = tarvoss_transforms_tests ] && leaks=0
  # setarch -R: the checker needs the memory layout it knows, without the
  # address randomisation of newer kernels.
  if ! env "$@" TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 report_thread_leaks=$leaks suppressions=$PWD/tests/thread-sanitizer.supp" \
      QT_QPA_PLATFORM=offscreen setarch "$(uname -m)" -R "build-tsan/bin/$test" >"build-tsan/$name.log" 2>&1; then
    echo "ThreadSanitizer: $name FAILED; the last lines of build-tsan/$name.log:"
    tail -n 100 "build-tsan/$name.log"
    return 1
  fi
}
tsan_pool() {
  local runs=() cli_tests=() test
  mapfile -t cli_tests < <(setarch "$(uname -m)" -R build-tsan/bin/tarvoss_cli_tests --gtest_list_tests |
    awk '/^[^ ]/ { suite = $1 } /^  / { print suite $1 }')
  ((${#cli_tests[@]})) || { echo "ThreadSanitizer: tarvoss_cli_tests lists no tests" >&2; return 1; }
  for test in "${cli_tests[@]}"; do
    if [[ $test == CliRecover.* ]]; then runs+=("cli-$test tarvoss_cli_tests GTEST_FILTER=$test"); fi
  done
  runs+=("tarvoss_transforms_tests tarvoss_transforms_tests")
  for test in "${cli_tests[@]}"; do
    if [[ $test != CliRecover.* ]]; then runs+=("cli-$test tarvoss_cli_tests GTEST_FILTER=$test"); fi
  done
  for test in "${tsan_tests[@]}"; do
    if [[ $test != tarvoss_cli_tests && $test != tarvoss_transforms_tests ]]; then runs+=("$test $test"); fi
  done
  local running=0 failed=0 run
  for run in "${runs[@]}"; do
    if [ "$running" -ge 2 ]; then
      wait -n || failed=1
      running=$((running - 1))
    fi
    [ "$failed" -eq 0 ] || break
    # shellcheck disable=SC2086 # each run is "name binary [VARIABLE=value...]"
    tsan_run $run &
    running=$((running + 1))
  done
  while [ "$running" -gt 0 ]; do
    wait -n || failed=1
    running=$((running - 1))
  done
  return "$failed"
}
begin "TSan tests"
tsan_pool
end
finish "fuzz build"

# Windows: the engine's tests and tarvoss-cli.exe built with MinGW while the
# fuzz targets run one after another, then run under Wine.
beside "Windows build" build-logs/windows-build.log scripts/test-windows.sh --build-only

# Fuzzing with libFuzzer (clang): any crash, sanitizer report, leak or hang
# fails the suite; what it found is kept as build-fuzz/<target>-crash-...
begin "fuzzing"
for target in "${fuzz_targets[@]}"; do
  echo "Fuzzing: $target for ${fuzz_seconds}s"
  found=$(mktemp -d)
  # New inputs go to a scratch folder; the seeds in tests/fuzz stay as they are.
  if ! "build-fuzz/bin/$target" -max_total_time="$fuzz_seconds" -timeout=10 -rss_limit_mb=2048 \
      -artifact_prefix="build-fuzz/$target-" "$found" "tests/fuzz/corpus/$target" >"build-fuzz/$target.log" 2>&1; then
    tail -n 60 "build-fuzz/$target.log"
    rm -rf "$found"
    exit 1
  fi
  tail -n 1 "build-fuzz/$target.log"
  rm -rf "$found"
done
end
finish "Windows build"

# The Debian package, packed from the normal build above and checked by
# lintian, while the Windows tests run under Wine.
beside "package" build-logs/package.log scripts/package.sh build

# Windows: the engine's tests and tarvoss-cli.exe under Wine, against the
# Linux build of tarvoss-cli above.
begin "Windows tests"
scripts/test-windows.sh build/bin/tarvoss-cli
end
finish "package"
cat build-logs/package.log
