#!/usr/bin/env bash
# The sample world's map in a real window under a virtual display, everything on one core
# (taskset -c 0, or the core MEASURE_CORE names): the frames a second with every frame drawn and presented (VT_DRAW_EVERY_FRAME=1)
# at the starting zoom, the farthest and the nearest, and the game days a second at the top speed
# (frames paced as usual), with the process's share of the core and the days per second of the
# simulation thread's own processor time. Each frame rate says how many of its frames had the map's
# kept picture put back instead of drawn (docs/graphics.md). The program writes its own figures (VT_FRAME_STATISTICS).
# With MEASURE_PICTURES=FOLDER, a picture of the window at each zoom goes there (map-ZOOM.xwd), to
# compare the map of two builds byte for byte.
# Usage: scripts/measure-frame-rate.sh PROGRAM   Needs xvfb-run, xdotool and xwd.
# Not a test: the figures depend on the machine, its renderer and its load.
set -u
here=$(cd "$(dirname "$0")" && pwd)
seconds=${MEASURE_SECONDS:-5}

if [ "${1:-}" = "--inside" ]; then
  # Runs inside xvfb-run: $2 the program, $3 the output folder, $4 the measure (frames, days).
  program="$2"; out="$3"; measure="$4"
  [ "$measure" = frames ] && export VT_DRAW_EVERY_FRAME=1
  switches=-logon
  . "$here/../tests/xinput/start_window.sh"
  # The statistics file the window's start set (VT_FRAME_STATISTICS).
  stats="$VT_FRAME_STATISTICS"
  . "$here/measure_common.sh"
  enter_sample_game
  xdotool mousemove --window "$window" 512 400
  # The lines the program writes over the next $seconds: "seconds frames shown day" each.
  window_lines() {
    local from
    from=$(wc -l <"$stats")
    sleep "$seconds"
    tail -n +$((from + 1)) "$stats"
  }
  if [ "$measure" = frames ]; then
    for zoom in start farthest nearest; do
      case "$zoom" in
        farthest) xdotool click --repeat 12 --delay 100 5; sleep 1 ;;
        nearest) xdotool click --repeat 24 --delay 100 4; sleep 1 ;;
      esac
      if [ -n "${MEASURE_PICTURES:-}" ]; then
        shot "map-$zoom"
        cp "$out/map-$zoom.xwd" "$MEASURE_PICTURES/"
      fi
      window_lines | awk -v zoom="$zoom" 'NR == 1 { t = $1; next } { f += $2; k += $5; last = $1 }
        END { if (last > t) printf "%s %.1f (%.0f %% of them with the map'"'"'s picture put back)\n", zoom,
          f / (last - t), (f > 0 ? 100 * k / f : 0); else print zoom, "none" }' >>"$out/result"
    done
  else
    for _ in 1 2 3 4 5 6; do xdotool mousemove --window "$window" 800 15 click 1; sleep 0.1; done
    xdotool mousemove --window "$window" 512 400
    sleep 2
    # On a shared machine the core's share the program gets varies: the processor time of the
    # process and of its simulation thread (the busiest thread other than the window's) over the
    # same lines tell the days a second of the simulation's own time, to set beside the headless
    # figure (bench/game_clock_bench.cpp).
    thread_ticks() { for task in /proc/$pid/task/*; do echo "${task##*/} $(cpu_ticks "$pid/task/${task##*/}")"; done; }
    thread_ticks | sort >"$out/threads-before"
    before=$(cpu_ticks "$pid")
    window_lines >"$out/lines"
    after=$(cpu_ticks "$pid")
    thread_ticks | sort >"$out/threads-after"
    simulation=$(join "$out/threads-before" "$out/threads-after" | awk -v main="$pid" \
      '$1 != main && $3 - $2 > most { most = $3 - $2 } END { print most + 0 }')
    awk -v process=$((after - before)) -v simulation="$simulation" -v hz="$(getconf CLK_TCK)" \
      'NR == 1 { t = $1; d = $4; next } { last = $1; e = $4 }
      END { if (last <= t) { print "days none"; exit }
        printf "days %.1f\n", (e - d) / (last - t)
        printf "share %.0f\n", 100 * process / hz / (last - t)
        if (simulation > 0) printf "simulation %.1f\n", (e - d) / (simulation / hz) }' "$out/lines" >>"$out/result"
  fi
  exit 0
fi

[ $# -eq 1 ] || { echo "usage: $0 PROGRAM"; exit 2; }
program=$(realpath "$1")
[ -n "${MEASURE_PICTURES:-}" ] && export MEASURE_PICTURES=$(realpath "$MEASURE_PICTURES")
for measure in frames days; do
  out=$(mktemp -d)
  taskset -c "${MEASURE_CORE:-0}" xvfb-run -a -s "-screen 0 1280x1024x24" "$0" --inside "$program" "$out" "$measure" >"$out/run.log" 2>&1
  if [ -s "$out/result" ]; then
    sed 's/^\(start\|farthest\|nearest\) /frames a second, zoom \1: /; s/^days /game days a second at the top speed: /
      s/^share \(.*\)/the process'"'"'s share of the core meanwhile: \1 %/
      s/^simulation /game days per second of the simulation thread'"'"'s processor time: /' "$out/result"
    rm -rf "$out"
  else
    echo "$measure failed, see $out/run.log" >&2
  fi
done
