#!/usr/bin/env bash
# The simulation's test programs run with no window, graphics, sound, image, mesh or download
# library: none of them may be among the shared libraries a program needs.
set -u
forbidden='libSDL2|libGL|libEGL|libpng|libjpeg|libassimp|libcurl|libenet|libSDL2_mixer'
status=0
[ "$#" -gt 0 ] || { echo "no test programs given"; exit 1; }
for program in "$@"; do
  needed=$(ldd "$program" 2>&1) || { echo "$program: ldd failed: $needed"; status=1; continue; }
  hits=$(echo "$needed" | grep -E "$forbidden")
  if [ -n "$hits" ]; then
    echo "$program needs a library above the simulation:"
    echo "$hits"
    status=1
  else
    echo "$(basename "$program"): no window, graphics, sound or network library"
  fi
done
exit $status
