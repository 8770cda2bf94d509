#!/usr/bin/env bash
# The options popup as it looks, kept as pictures under OUTPUT_DIR: every tab
# in every language over the sky (the game checks each for missing pictures and texts that
# overlap or spill), the focus moved by the keys, a key refused, and the city
# at the lowest and highest quality the options offer, which must differ.
# Usage: run_options_test.sh CITYBUS RENDER_CHECK OUTPUT_DIR
set -euo pipefail
citybus=$1
check=$2
out=$3
# shellcheck source=xvfb_setup.sh
source "$(dirname "$0")/xvfb_setup.sh"
xvfb-run -a -s "-screen 0 1280x720x24" "$citybus" --screenshot "$out" --look-options --look-panels \
  --city cities/testtown
for tab in Game Graphics Controls Keys Credits; do
  for language in en de; do
    test -f "$out/options_${tab}_${language}.png" || { echo "missing options_${tab}_${language}.png"; exit 1; }
  done
done
# The popup's pictures are checked by the game as it draws them; the city's here.
"$check" "$out"/quality_low.png "$out"/quality_high.png
"$check" --differ "$out/quality_low.png" "$out/quality_high.png"
echo "screenshots in $out"
