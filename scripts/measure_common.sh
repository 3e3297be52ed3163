# Sourced by the measuring scripts inside xvfb-run, after tests/xinput/start_window.sh.

# The process's user and system time so far, in clock ticks (fields 14 and 15 of /proc/PID/stat,
# counted after the command's name, which may hold spaces).
cpu_ticks() { sed 's/^.*) //' "/proc/$1/stat" | awk '{ print $12 + $13 }'; }

# From the main menu into the sample scenario's game, paused, with its first nation.
enter_sample_game() {
  local step
  for step in "511 312" "163 154" "400 141" "919 731"; do
    shot before-click
    xdotool mousemove --window "$window" $step click 1
    settle_after_change before-click "the click at $step changed nothing"
  done
}
