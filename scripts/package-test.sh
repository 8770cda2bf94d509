#!/usr/bin/env bash
# The packaging test: builds the Debian package from the build tree BUILD,
# installs it with apt, checks what it installed (desktop entry, AppStream
# metainfo, lintian without errors, the version everywhere), lets the
# installed game drive line 1 of maplewood headless from a folder outside
# the checkout with a home of its own, and removes the package again.
# Usage: scripts/package-test.sh [BUILD]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  SUDO="sudo"
fi

scripts/package-deb.sh "$build"
# shellcheck source=/dev/null
. "$build/packaging/release.env"
deb="$PWD/citybus_${CITYBUS_VERSION}_amd64.deb"
lintian --fail-on error "$deb"

echo "package-test: installing $deb"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get install -y -qq "$deb"
scratch=$(mktemp -d)
cleanup() {
  $SUDO apt-get remove -y -qq citybus || true
  rm -rf "$scratch"
}
trap cleanup EXIT

fail() {
  echo "package-test: $*" >&2
  exit 1
}
desktop-file-validate /usr/share/applications/org.citybus.citybus.desktop
appstreamcli validate --no-net /usr/share/metainfo/org.citybus.citybus.metainfo.xml
grep -q "<release version=\"$CITYBUS_VERSION\"" /usr/share/metainfo/org.citybus.citybus.metainfo.xml ||
  fail "the metainfo does not name release $CITYBUS_VERSION"
[ "$(dpkg-query -W -f='${Version}' citybus)" = "$CITYBUS_VERSION" ] ||
  fail "the package's version is not $CITYBUS_VERSION"
[ "$(/usr/games/citybus --version)" = "citybus $CITYBUS_VERSION" ] ||
  fail "citybus --version does not print $CITYBUS_VERSION"
[ -f /usr/share/icons/hicolor/48x48/apps/citybus.png ] || fail "no 48x48 icon"
man -w citybus > /dev/null || fail "no man page"

# The installed game, from a folder that is not the checkout, with a home
# of its own and nothing pointing it at the checkout's content.
mkdir -p "$scratch/home" "$scratch/play"
(cd "$scratch/play" &&
  env -u CITYBUS_CONTENT_DIR -u CITYBUS_DATA_DIR -u XDG_DATA_HOME HOME="$scratch/home" \
    /usr/games/citybus --headless --autopilot --city maplewood --line 1)
logs=("$scratch"/home/.local/share/citybus/logs/citybus-*.log)
[ -f "${logs[0]}" ] || fail "the game kept no log in its data folder"
grep -q "content from /usr/share/citybus/content" "${logs[0]}" ||
  fail "the installed game did not play from /usr/share/citybus/content"
echo "package-test: the installed citybus $CITYBUS_VERSION played line 1 of maplewood"
