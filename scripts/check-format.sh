#!/usr/bin/env bash
# Fails when a C++ source differs from the style in .clang-format; prints the
# files that do. Reformat them with: clang-format -i FILE...
set -euo pipefail
cd "$(dirname "$0")/.."
command -v clang-format >/dev/null || { echo "check-format: clang-format is not installed" >&2; exit 1; }
mapfile -t sources < <(git ls-files '*.cpp' '*.h')
# Many files to each clang-format, as many of them at once as the machine has
# cores; each difference is reported as "FILE:LINE:COLUMN: error: ...".
mapfile -t unformatted < <(printf '%s\0' "${sources[@]}" |
  xargs -0 -n 40 -P "$(nproc)" clang-format --dry-run --Werror 2>&1 |
  sed -n 's/^\(.*\):[0-9]*:[0-9]*: error: .*/\1/p' | sort -u)
if [ ${#unformatted[@]} -gt 0 ]; then
  echo "Not formatted as .clang-format says (clang-format -i them):" >&2
  printf '  %s\n' "${unformatted[@]}" >&2
  exit 1
fi
echo "Formatting: ${#sources[@]} sources as .clang-format says"
