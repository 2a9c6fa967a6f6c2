#!/usr/bin/env bash
# Start-up of the program against the least Qt window of its kind, on a fresh Xvfb display:
# alternating runs, medians of launch-to-viewable and launch-to-painted, and their ratios.
# Usage: bench/startup_bench.sh [BUILD_DIR] [RUNS] [OTHER_PROGRAM...]      (defaults: build, 21)
# Other programs (an earlier build of the program, say) are timed in the same alternating runs.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:-$root/build}
runs=${2:-21}
program=$(find "$build" -maxdepth 3 -type f -name varguna -perm -u+x | head -1)
[ -n "$program" ] || { echo "no varguna program under $build" >&2; exit 2; }

# A display number nobody uses.
display=
for n in $(seq 90 120); do
    if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then display=$n; break; fi
done
[ -n "$display" ] || { echo "no free display number" >&2; exit 2; }
Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null || true' EXIT
for _ in $(seq 100); do [ -e "/tmp/.X11-unix/X$display" ] && break; sleep 0.05; done

# Each program alone, the way a user starts it: no platform or session settings of the caller.
export DISPLAY=":$display" QT_QPA_PLATFORM=xcb
unset QT_QPA_PLATFORMTHEME
"$build/bench/startup_bench" "$runs" "$program" "${@:3}" "$build/bench/least_window"
