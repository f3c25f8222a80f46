#!/bin/sh
# Builds the screenshot program and renders the sample windows to PNG files.
# Usage: tools/screenshots.sh [output folder] (default: build-screenshots/shots)
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build"
out="${1:-$build/shots}"
cmake -S "$root" -B "$build" -G Ninja >/dev/null
ninja -C "$build" lumivault_screenshots
QT_QPA_PLATFORM=offscreen:configfile="$root/tools/screenshots/screen.json" "$build/bin/lumivault_screenshots" "$out"
"$root/tools/desktop-screenshots" "$build" "$out"
"$root/tools/check-looks" "$out"
