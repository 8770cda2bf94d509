#!/usr/bin/env bash
# Installs every Debian package that building, testing and playing citybus need;
# with --packaging also the tools that build and check the Debian package
# (make deb, make package-test), and with --bench those only the benchmarks
# compare with (make bench); make run and make test do without either.
# Runs `apt-get update` at most once, uses sudo when not root, and does nothing
# when everything is already present.
set -euo pipefail

packages=(
  # build
  build-essential cmake ninja-build pkg-config git clang-format
  # libraries
  libsdl2-dev libepoxy-dev libglm-dev libbullet-dev libimgui-dev
  libopenal-dev libsqlite3-dev nlohmann-json3-dev libpugixml-dev libstb-dev
  libcli11-dev fonts-dejavu-core
  # the radio's own music folder (Ogg Vorbis, FLAC, WAV)
  libsndfile1-dev
  # online services: the game's HTTP client and the `citybus serve` server
  libcurl4-openssl-dev libcpp-httplib-dev libssl-dev
  # tests, benchmarks, sanitizers and the fuzzer
  libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-14-dev
  # measuring the recorded game sound
  sox
  # interop checks of the save format against .NET's formatter
  mono-mcs libmono-system-runtime-serialization4.0-cil mono-runtime
  # playing and looking at the game without a display
  xvfb xauth libgl1-mesa-dri mesa-utils
  # traffic comparison benchmark
  sumo
)
if [ "${1:-}" = "--packaging" ]; then
  packages+=(dpkg-dev debhelper help2man librsvg2-bin lintian appstream desktop-file-utils)
fi
# The path search's benchmark runs beside Boost.Graph's A*.
if [ "${1:-}" = "--bench" ]; then
  packages+=(libboost-graph-dev)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  SUDO="sudo"
fi

echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
