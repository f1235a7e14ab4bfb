#!/usr/bin/env bash
# Builds the Debian package tarvoss_VERSION-1_ARCH.deb in build-package/ and
# checks it with lintian.
#   scripts/package.sh [BUILD-FOLDER]
# Without a folder it makes the build itself, in build-package/: optimised
# with debug information (the package strips it), for /usr, hardened as
# Debian's packages are. With one, it packs that build, which must have been
# configured the same way (scripts/test.sh packs the build its tests ran on).
# Install it with:  sudo apt-get install ./build-package/tarvoss_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-}
scripts/install-deps.sh
# What only packaging needs: dpkg-shlibdeps reads the dependencies from the
# binaries, lintian checks the result.
missing=()
for p in dpkg-dev file lintian; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq "${missing[@]}"
fi

if [ -z "$build" ]; then
  build=build-package
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INSTALL_PREFIX=/usr \
    -DTARVOSS_BUILD_TESTS=OFF -DTARVOSS_BUILD_BENCH=OFF >/dev/null
  cmake --build "$build" -j "$(nproc)"
else
  # What the package promises of its binaries and paths, read from the
  # build's configuration.
  setting() { sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"; }
  [ -f "$build/CMakeCache.txt" ] || { echo "package: $build is not a configured build" >&2; exit 1; }
  [ "$(setting CMAKE_INSTALL_PREFIX)" = /usr ] || { echo "package: $build is not configured for /usr" >&2; exit 1; }
  [[ "$(setting CMAKE_BUILD_TYPE)" =~ ^(Release|RelWithDebInfo)$ ]] || { echo "package: $build is not optimised" >&2; exit 1; }
  [ "$(setting TARVOSS_HARDEN)" != OFF ] && [ "$(setting TARVOSS_SANITIZE)" != ON ] &&
    [ "$(setting TARVOSS_THREAD_SANITIZE)" != ON ] && [ "$(setting TARVOSS_FUZZ)" != ON ] &&
    [ "$(setting TARVOSS_BUILD_GUI)" != OFF ] || { echo "package: $build is not a hardened build of the whole program" >&2; exit 1; }
  cmake --build "$build" -j "$(nproc)"
fi
mkdir -p build-package
rm -f build-package/tarvoss_*.deb
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$PWD/build-package" >/dev/null
package=$(ls build-package/tarvoss_*.deb)
echo "Built $package"
# Errors fail the script; warnings are shown.
lintian --fail-on error "$package"
