#!/usr/bin/env bash
# The processor count the builds and CI stages use: a control group's CPU quota (cgroup v2 and v1,
# on the own group, an ancestor or the mount's root) lowers what taskset allows, never raises it;
# --jobs also gives each job about 1.5 GB of the memory available, --test-jobs runs at least four
# test programs, at most twice the processors, with about 1 GB each. Runs on two processors.
set -u
script="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# case name | /proc/self/cgroup | files (path=content, comma separated) | expected | expected --jobs
# | expected --test-jobs
cases=(
  "no quota|0::/|sys/fs/cgroup/cpu.max=max 100000|2|2|4"
  "v2 quota of one processor|0::/ci|sys/fs/cgroup/ci/cpu.max=100000 100000|1|1|2"
  "v2 fraction rounds down, never to 0|0::/ci|sys/fs/cgroup/ci/cpu.max=50000 100000|1|1|2"
  "v2 quota on an ancestor|0::/ci/job|sys/fs/cgroup/ci/cpu.max=150000 100000,sys/fs/cgroup/ci/job/cpu.max=max 100000|1|1|2"
  "v2 quota above taskset's|0::/|sys/fs/cgroup/cpu.max=800000 100000|2|2|4"
  "v1 quota in the mount's root|1:cpu,cpuacct:/docker/abc|sys/fs/cgroup/cpu/cpu.cfs_quota_us=100000,sys/fs/cgroup/cpu/cpu.cfs_period_us=100000|1|1|2"
  "v1 without quota|1:cpu:/|sys/fs/cgroup/cpu/cpu.cfs_quota_us=-1,sys/fs/cgroup/cpu/cpu.cfs_period_us=100000|2|2|4"
  "memory for one job|0::/|proc/meminfo=MemAvailable:    2000000 kB|2|1|1"
  "memory for two jobs|0::/|proc/meminfo=MemAvailable:    4000000 kB|2|2|3"
  "unreadable files|0::/||2|2|4"
)
for entry in "${cases[@]}"; do
  IFS='|' read -r name cgroup files expected expected_jobs expected_test_jobs <<<"$entry"
  root="$work/root"
  rm -rf "$root"
  mkdir -p "$root/proc/self"
  echo "$cgroup" >"$root/proc/self/cgroup"
  IFS=',' read -r -a assignments <<<"$files"
  for assignment in "${assignments[@]}"; do
    mkdir -p "$(dirname "$root/${assignment%%=*}")"
    echo "${assignment#*=}" >"$root/${assignment%%=*}"
  done
  got=$(VT_SYSTEM_ROOT="$root" taskset -c 0,1 "$script" 2>&1)
  got_jobs=$(VT_SYSTEM_ROOT="$root" taskset -c 0,1 "$script" --jobs 2>&1)
  got_test_jobs=$(VT_SYSTEM_ROOT="$root" taskset -c 0,1 "$script" --test-jobs 2>&1)
  if [ "$got" != "$expected" ] || [ "$got_jobs" != "$expected_jobs" ] || [ "$got_test_jobs" != "$expected_test_jobs" ]; then
    echo "FAIL: $name: processors '$got' (expected $expected), jobs '$got_jobs' (expected $expected_jobs), test jobs '$got_test_jobs' (expected $expected_test_jobs)"
    failures=$((failures + 1))
  fi
done

# On this machine: a positive count, and taskset to one processor gives one.
[[ $("$script") =~ ^[1-9][0-9]*$ ]] || { echo "FAIL: the machine's count is not a positive number"; failures=$((failures + 1)); }
[ "$(taskset -c 0 "$script" --jobs)" = 1 ] || { echo "FAIL: one processor by taskset gives more than one job"; failures=$((failures + 1)); }
[ "$failures" -eq 0 ] && echo "processor count: all cases pass"
exit $((failures > 0))
