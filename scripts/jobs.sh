#!/usr/bin/env bash
# Prints how many compile jobs fit: the cores, fewer when the available memory gives each job less
# than the megabytes asked for (sanitizer builds of the larger test files need over a gigabyte each).
set -euo pipefail
per_job_mb=${1:-1536}
jobs=$(nproc)
mem_kb=$(awk '/^MemAvailable:/ {print $2}' /proc/meminfo 2>/dev/null || echo 0)
if [ "${mem_kb:-0}" -gt 0 ]; then
  by_mem=$((mem_kb / (per_job_mb * 1024)))
  [ "$by_mem" -lt 1 ] && by_mem=1
  [ "$by_mem" -lt "$jobs" ] && jobs=$by_mem
fi
echo "$jobs"
