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
# of its own on (from the same first number two could take the same one),
# with its authority file in its own folder (xvfb-run's temporary folder's
# clean-up failed now and then on a busy machine, exit status 5).
xvfb-run() { command xvfb-run -n $((100 + $$ % 800)) -f "$out/.xauthority" "$@"; }
