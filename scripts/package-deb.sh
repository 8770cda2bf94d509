#!/usr/bin/env bash
# Builds the Debian package citybus_<version>_amd64.deb into the checkout
# from the build tree BUILD (default build): a tree that `make` has built is
# reused as it is, a missing one is configured and only the game is built.
# The package's version is the CMake project version; debian/changelog is
# written from it here. Needs the packaging tools
# (scripts/install-deps.sh --packaging).
# Usage: scripts/package-deb.sh [BUILD]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
if [ ! -f "$build/build.ninja" ]; then
  cmake -S . -B "$build" -G Ninja -DCITYBUS_BUILD_TESTS=OFF -DCITYBUS_BUILD_BENCH=OFF
fi
cmake "$build" > /dev/null
# shellcheck source=/dev/null
. "$build/packaging/release.env"
{
  echo "citybus ($CITYBUS_VERSION) unstable; urgency=medium"
  echo
  echo "  * Release $CITYBUS_VERSION."
  echo
  echo " -- The citybus developers <citybus@example.org>  $(LC_ALL=C date -R -u -d "$CITYBUS_RELEASE_DATE 12:00")"
} > debian/changelog
out="$build/packaging"
deb="citybus_${CITYBUS_VERSION}_amd64.deb"
rm -f "$deb"
BUILD="$build" dpkg-buildpackage -b --no-sign \
  --buildinfo-option=-u. --changes-option=-u. \
  --buildinfo-file="citybus_${CITYBUS_VERSION}_amd64.buildinfo" \
  --changes-file="$out/citybus_${CITYBUS_VERSION}_amd64.changes"
echo "package-deb: $deb"
