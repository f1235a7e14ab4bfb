#!/usr/bin/env bash
# The Windows stage of the suite: builds the engine, tarvoss-cli.exe and the
# engine's tests with MinGW-w64 (preset windows-cli, in build-windows/) and
# runs them under Wine, in a Wine prefix of its own inside the build folder.
#   scripts/test-windows.sh [LINUX_CLI]
#   scripts/test-windows.sh --build-only
# LINUX_CLI (default build/bin/tarvoss-cli) is the Linux build that
# tarvoss-cli.exe is compared with. --build-only builds and makes the Wine
# prefix, and runs nothing (scripts/test.sh does it beside another stage).
set -euo pipefail
cd "$(dirname "$0")/.."
build_only=false
if [ "${1:-}" = --build-only ]; then
  build_only=true
  shift
fi
linux_cli=${1:-build/bin/tarvoss-cli}
started=$SECONDS

tests=(
  tarvoss_common_tests tarvoss_cipher_tests tarvoss_keys_tests tarvoss_layout_tests
  tarvoss_journal_tests tarvoss_gate_tests tarvoss_transforms_tests tarvoss_lang_tests tarvoss_batch_tests
  tarvoss_run_texts_tests
)
# Cases that cannot work under Wine, each with the reason. Whole test files
# that need POSIX are left out of the Windows build (TARVOSS_POSIX_ONLY_TESTS
# in tests/CMakeLists.txt).
excluded=(
  # They make symbolic links, which Windows gives only with a privilege and
  # Wine not at all:
  FileTransforms.ExistingDestinationIsReplaced
  ItemProcessor.FileReachedThreeTimesInOneRunIsTransformedOnce
  # They expect the POSIX system's texts ("No such file or directory", "Is a
  # directory"); Windows says it in its own words:
  ItemProcessor.FailureIsLoggedAlwaysWithItsReasonAndBoxedOnlyWhenErrorsAreShown
  ItemProcessor.FailedDeletionGivesTheSystemsDescription
  FolderWalk.FolderThatCannotBeOpenedIsAFailedItem
  # A name with control characters, which Windows refuses in file names:
  ItemProcessor.NameWithControlCharactersStaysOneLogLine
  # It checks POSIX permission bits of the copies, which Windows keeps as one
  # read-only attribute:
  FolderWalk.CopyTreeWithDeletionMirrorsItAndEmptiesTheSource
  # It looks for the sources in the freedesktop.org trash; Windows has the
  # Recycle Bin (scripts/windows-cli-test.sh covers deletion there):
  FolderWalk.FailedFileKeepsItsFolderAndEveryFolderAbove
)
filter="-$(IFS=:; echo "${excluded[*]}")"

# Each library and test executable compiled as one unit, as in scripts/test.sh.
cmake --preset windows-cli -DCMAKE_UNITY_BUILD=ON >/dev/null
# Built beside another stage, it starts no new compiler while the machine is
# loaded with as many processes as it has cores.
load=()
$build_only && load=(-- -l "$(nproc)")
cmake --build build-windows -j "$(nproc)" --target tarvoss-cli tarvoss_data "${tests[@]}" "${load[@]}"

export WINEPREFIX=$PWD/build-windows/wine WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# A prefix made once and kept: making it takes most of a minute.
[ -f "$WINEPREFIX/system.reg" ] || wineboot --init >/dev/null 2>&1
if $build_only; then
  wineserver -k || true
  echo "Windows build and Wine prefix: $((SECONDS - started)) s"
  exit 0
fi
for test in "${tests[@]}"; do
  echo "Under Wine: $test"
  # Tests that keep journals point LOCALAPPDATA into folders of their own
  # from inside (Wine sets the variable itself for a process it starts).
  GTEST_FILTER="$filter" wine "build-windows/bin/$test.exe" --gtest_brief=1 \
    >"build-windows/$test.log" 2>&1 || { tail -n 80 "build-windows/$test.log"; exit 1; }
  tail -n 1 "build-windows/$test.log"
done
[ -x "$linux_cli" ] || { echo "test-windows: no Linux tarvoss-cli at $linux_cli to compare with" >&2; exit 1; }
scripts/windows-cli-test.sh "$linux_cli" build-windows/bin/tarvoss-cli.exe "$PWD/build-windows/cli-test"
wineserver -k || true
echo "Windows stage: $((SECONDS - started)) s"
