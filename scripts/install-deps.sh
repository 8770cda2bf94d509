#!/usr/bin/env bash
# Installs the Debian packages that building, testing and playing citybus need
# (what `make run` and `make test` use), plus the extras a target asks for:
#   scripts/install-deps.sh [--format] [--fuzz] [--bench] [--packaging]
#     --format     clang-format, for `make format` and `make format-check`
#     --fuzz       clang and its fuzzer runtime, for `make fuzz`
#     --bench      what the benchmarks compare with, for `make bench`: the SUMO
#                  traffic simulator and Boost.Graph (the path search)
#     --packaging  the tools that build and check the Debian package
#                  (`make deb`, `make package-test`)
# Runs `apt-get update` at most once, uses sudo when not root, and does nothing
# when everything is already present.
set -euo pipefail

packages=(
  # build
  build-essential cmake ninja-build pkg-config
  # libraries
  libsdl2-dev libepoxy-dev libglm-dev libbullet-dev libimgui-dev
  libopenal-dev libsqlite3-dev nlohmann-json3-dev libpugixml-dev libstb-dev
  libcli11-dev libfontconfig-dev fonts-dejavu-core
  # the radio's own music folder (Ogg Vorbis, FLAC, WAV)
  libsndfile1-dev
  # online services: the game's HTTP client and the `citybus serve` server
  libcurl4-openssl-dev libcpp-httplib-dev libssl-dev
  # tests and benchmarks (the benchmark programs are built with the game)
  libgtest-dev libgmock-dev libbenchmark-dev
  # measuring the recorded game sound (part of `make test`)
  sox
  # the include-order check of `make test`, bench/sumo_traffic.sh, scripts/citygen
  python3
  # interop checks of the save format against .NET's formatter (part of `make test`)
  mono-mcs libmono-system-runtime-serialization4.0-cil mono-runtime
  # the render tests, and playing without a display (Mesa's software renderer)
  xvfb xauth libgl1-mesa-dri
)

for extra in "$@"; do
  case "$extra" in
    --format) packages+=(clang-format) ;;
    --fuzz) packages+=(clang libclang-rt-14-dev) ;;
    --bench) packages+=(sumo libboost-graph-dev) ;;
    --packaging)
      packages+=(dpkg-dev debhelper help2man librsvg2-bin lintian appstream desktop-file-utils)
      ;;
    *)
      echo "install-deps: unknown option '$extra' (--format, --fuzz, --bench, --packaging)" >&2
      exit 2
      ;;
  esac
done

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
