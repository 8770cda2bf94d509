# Sourced by the render tests: skip (77) without xvfb-run, draw with Mesa's
# software renderer, start OUTPUT folder ($out) afresh.
if ! command -v xvfb-run >/dev/null 2>&1; then
  echo "SKIPPED: xvfb-run is not installed (scripts/install-deps.sh installs xvfb, xauth, libgl1-mesa-dri)"
  exit 77
fi
rm -rf "$out"
mkdir -p "$out"
export LIBGL_ALWAYS_SOFTWARE=1
export GALLIUM_DRIVER=llvmpipe
# Render tests run side by side: each looks for a free display from a number
# of its own on (from the same first number two could take the same one).
xvfb-run() { command xvfb-run -n $((100 + $$ % 800)) "$@"; }
