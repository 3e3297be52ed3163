#!/usr/bin/env bash
# Prints how many processors this process may really keep busy: the processors it may run on
# (`nproc`, which follows taskset and the cpuset), lowered by the control group's CPU quota. A
# container often shows all of the host's processors while its quota grants two; starting a job per
# processor shown then runs dozens of compilers and test programs on two processors' time, and
# tests that wait for the machine time out.
#   cpu-count.sh          processors (at least 1)
#   cpu-count.sh --jobs   build jobs: processors, lowered so that each job has about 1.5 GB of the
#                         memory available (a compiler run over a batch of sources takes about that)
#   cpu-count.sh --test-jobs
#                         test jobs: at least four, at most twice the processors, lowered so that
#                         each has about 1 GB of the memory available. The real-window tests spend
#                         most of their time waiting for a still picture: on two processors, two
#                         test programs at a time kept them three quarters busy.
# VT_SYSTEM_ROOT (default: none) is prefixed to /proc and /sys paths, for the script's test.
set -euo pipefail
sys=${VT_SYSTEM_ROOT:-}

count=$(nproc)
# Lowers the count to $1 when that is a smaller positive number (an empty $1 is no bound).
lower_to() { if [[ $1 =~ ^[1-9][0-9]*$ ]] && [ "$1" -lt "$count" ]; then count=$1; fi; }

# Whole processors of a quota of <quota> microseconds per <period> (a fraction rounds down).
quota_processors() {
  if [[ $1 =~ ^[0-9]+$ ]] && [[ $2 =~ ^[1-9][0-9]*$ ]]; then
    local whole=$(($1 / $2))
    echo $((whole < 1 ? 1 : whole))
  fi
}

# The control groups of this process and their ancestors (a group's quota binds its members), in
# the unified hierarchy (cgroup v2: cpu.max) and in the cpu controller's (v1: cfs_quota_us). Inside
# a container the own group is often the mount's root, so the root's files are read too.
cgroup_line() { grep -E "$1" "$sys/proc/self/cgroup" 2>/dev/null | head -n 1 | cut -d: -f3- || true; }
v2_path=$(cgroup_line '^0::')
v1_path=$(cgroup_line '^[0-9]+:([^:]*,)?cpu(,[^:]*)?:')
while :; do
  if [ -r "$sys/sys/fs/cgroup/${v2_path#/}/cpu.max" ]; then
    read -r quota period <"$sys/sys/fs/cgroup/${v2_path#/}/cpu.max" || true
    lower_to "$(quota_processors "${quota:-max}" "${period:-0}")"
  fi
  [ -z "$v2_path" ] || [ "$v2_path" = / ] && break
  v2_path=$(dirname "$v2_path")
done
for v1_root in "$sys/sys/fs/cgroup/cpu" "$sys/sys/fs/cgroup/cpu,cpuacct"; do
  path=$v1_path
  while :; do
    folder="$v1_root/${path#/}"
    if [ -r "$folder/cpu.cfs_quota_us" ] && [ -r "$folder/cpu.cfs_period_us" ]; then
      lower_to "$(quota_processors "$(cat "$folder/cpu.cfs_quota_us")" "$(cat "$folder/cpu.cfs_period_us")")"
    fi
    [ -z "$path" ] || [ "$path" = / ] && break
    path=$(dirname "$path")
  done
done

# Lowers the count to the jobs that have $1 KiB of the available memory each (at least one).
lower_to_memory() {
  local available_kib
  available_kib=$(awk '/^MemAvailable:/ { print $2 }' "$sys/proc/meminfo" 2>/dev/null || true)
  if [[ $available_kib =~ ^[0-9]+$ ]]; then
    local memory_jobs=$((available_kib / $1))
    lower_to $((memory_jobs < 1 ? 1 : memory_jobs))
  fi
}

case "${1:-}" in
  --jobs) lower_to_memory $((3 * 1024 * 1024 / 2)) ;;
  --test-jobs)
    if [ "$count" -lt 4 ]; then count=$((count * 2 < 4 ? count * 2 : 4)); fi
    lower_to_memory $((1024 * 1024))
    ;;
esac
echo "$count"
