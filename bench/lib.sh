# Shared by the benchmark scripts (sourced, not run): the wall clock, medians, the rows of the
# one table that bench/run prints, and the instruction counts.
#
# A family script (bench/programs/run, bench/parse/run, bench/collections/run, bench/startup/run)
# calls bench_begin first. Run on its own it keeps its counts in a scratch folder of its own and
# runs them at its end (bench_finish); run from bench/run (which sets BENCH_ROWS, BENCH_COUNTS and
# BENCH_SCRATCH) it also writes its table rows and leaves its counts queued, so that bench/run
# runs every count once all timing is done (a count running beside a timed run would slow it).

bench_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# bench_begin: the scratch folder ($bench_scratch) and the count queue ($bench_counts).
bench_begin() {
  if [ -n "${BENCH_SCRATCH:-}" ]; then
    bench_scratch=$(mktemp -d "$BENCH_SCRATCH/family.XXXXXX")
    bench_counts=$BENCH_COUNTS
    bench_outer=1
  else
    bench_scratch=$(mktemp -d)
    bench_counts=$bench_scratch/counts
    bench_outer=0
    trap 'rm -rf "$bench_scratch"' EXIT
  fi
  : >> "$bench_counts"
}

# Seconds (wall) of one run of "$@", what it printed left in $bench_scratch/out and err. The
# shell's own clock: reading it starts no process, so the time is the command's alone.
bench_time_once() {
  local start end
  start=$EPOCHREALTIME
  "$@" > "$bench_scratch/out" 2> "$bench_scratch/err" < /dev/null
  end=$EPOCHREALTIME
  echo "$end - $start" | bc -l
}

# The median of the numbers on standard input, to three decimals.
bench_median() {
  sort -g | awk '{ v[NR] = $1 } END { if (NR % 2) printf "%.3f", v[(NR + 1) / 2];
                                       else printf "%.3f", (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# Peak resident memory of one run of "$@" in MB (one decimal).
bench_peak_mb() {
  local kb
  kb=$(/usr/bin/time -f %M "$@" 2>&1 > /dev/null < /dev/null | tail -1)
  echo "scale=1; $kb / 1024" | bc
}

# bench_ratio A B: A/B to two decimals (three below 0.1), or "-" when either is missing.
bench_ratio() {
  awk -v a="$1" -v b="$2" 'BEGIN {
    if (b + 0 <= 0 || a !~ /^[0-9.]+$/) { print "-"; exit }
    printf (a / b < 0.1 ? "%.3f" : "%.2f"), a / b }'
}

# bench_row WORKLOAD ZAV PEER PEER_FIGURE RATIO NOTE [ZAV_COUNT PEER_COUNT]: a row of the table of
# bench/run (nothing when run on its own). The last two name the queued counts (bench_count) of
# the two runs, for the table of instruction counts.
bench_row() {
  [ -n "${BENCH_ROWS:-}" ] || return 0
  # Fields apart by the unit separator: an empty field between tabs would vanish on reading.
  printf '%s\037%s\037%s\037%s\037%s\037%s\037%s\037%s\n' "$1" "$2" "$3" "$4" "$5" "$6" \
    "${7:-}" "${8:-}" >> "$BENCH_ROWS"
}

# bench_count NAME SIZE [VARIABLE=VALUE...] COMMAND...: queues an instruction count (callgrind)
# of one run of the command under NAME, with those variables in its environment; SIZE says what
# it runs when that is not the timed size. The command runs in the folder it was queued from, as
# a small script of its own.
bench_count() {
  local name=$1 size=$2 script
  shift 2
  script=$(mktemp "$(dirname "$bench_counts")/count.XXXXXX")
  {
    printf 'cd %q || exit 1\n' "$PWD"
    # Set here, not by env in front of the command: callgrind would count env, not what it runs.
    while [[ ${1:-} =~ ^[A-Za-z_][A-Za-z0-9_]*= ]]; do
      printf 'export %s=%q\n' "${1%%=*}" "${1#*=}"
      shift
    done
    printf 'exec valgrind --tool=callgrind --callgrind-out-file=%q ' "$script.callgrind"
    printf '%q ' "$@"
    printf '> /dev/null 2>&1 < /dev/null\n'
  } > "$script"
  printf '%s\t%s\t%s\n' "$name" "$size" "$script" >> "$bench_counts"
}

# bench_scaled FILE: a copy of a workload program with its size divided by BENCH_COUNT_SCALE
# (default 10), for counting under callgrind, which runs about fifty times slower than the
# program: its path in $bench_scaled_path, what it runs in $bench_scaled_size. The size is the
# number of a line "n = N" or "rounds = N" and the limit of a loop "to N" (five digits or more);
# the workload files stay as they are.
bench_scaled() {
  local file=$1
  bench_scaled_path=$bench_scratch/scaled.$(basename "$(dirname "$file")").$(basename "$file")
  BENCH_COUNT_SCALE=${BENCH_COUNT_SCALE:-10} perl -pe '
    s/^(\s*(?:n|rounds)\s*=\s*)(\d{5,})(\s*)$/$1 . int($2 \/ $ENV{BENCH_COUNT_SCALE}) . $3/e;
    s/\b(to\s+)(\d{5,})\b/$1 . int($2 \/ $ENV{BENCH_COUNT_SCALE})/ge' "$file" > "$bench_scaled_path"
  if cmp -s "$file" "$bench_scaled_path"; then
    bench_scaled_size="full size"
  else
    bench_scaled_size="1/${BENCH_COUNT_SCALE:-10} size"
  fi
}

# Runs the queued counts, four at a time; each result becomes a line "NAME SIZE INSTRUCTIONS" of
# $bench_counts.done ("-" when callgrind failed).
bench_run_counts() {
  local done=$bench_counts.done name size script instructions
  : > "$done"
  [ -s "$bench_counts" ] || return 0
  if ! command -v valgrind > /dev/null; then
    echo "no valgrind: instruction counts skipped" >&2
    return 0
  fi
  cut -f 3 "$bench_counts" | xargs -d '\n' -P 4 -n 1 bash || true
  while IFS=$'\t' read -r name size script; do
    instructions=$(awk '/^summary:/ { print $2 }' "$script.callgrind" 2> /dev/null)
    printf '%s\t%s\t%s\n' "$name" "$size" "${instructions:--}" >> "$done"
  done < "$bench_counts"
}

# bench_counted NAME: the instructions counted under NAME ("-" when not counted).
bench_counted() {
  local value
  value=$(awk -F '\t' -v n="$1" '$1 == n { print $3; exit }' "$bench_counts.done" 2> /dev/null)
  echo "${value:--}"
}

# bench_finish: on its own, runs the queued counts and prints them.
bench_finish() {
  [ "$bench_outer" = 1 ] && return 0
  [ -s "$bench_counts" ] || return 0
  bench_run_counts
  echo "instructions (callgrind):"
  sort "$bench_counts.done" | awk -F '\t' '{ printf "  %-34s %16s  %s\n", $1, $3, $2 }'
}

# bench_build: which build of zav "$1" is, for the reader of the figures: guided or plain (from
# the cache of the build folder it sits in) and the commit of the tree it was built from.
bench_build() {
  local zav folder cache source profile commit
  zav=$(realpath "$1")
  folder=$(dirname "$zav")
  cache=$folder/CMakeCache.txt
  if [ ! -f "$cache" ]; then
    echo "$zav (not in a build folder: build unknown)"
    return
  fi
  profile=$(sed -n 's/^ZAV_PROFILE:STRING=//p' "$cache")
  source=$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$cache")
  case $profile in
    use) profile="profile-guided" ;;
    *) profile="plain optimised (ZAV_PROFILE=${profile:-off})" ;;
  esac
  commit=$(git -C "$source" rev-parse --short HEAD 2> /dev/null || echo unknown)
  # The last commit that changed what the build is made of, when later ones changed only the rest.
  local sources
  sources=$(git -C "$source" log -1 --format=%h -- src CMakeLists.txt tools 2> /dev/null || true)
  if [ -n "$sources" ] && [ "$sources" != "$commit" ]; then
    commit="$commit (sources as of $sources)"
  fi
  if [ -n "$(git -C "$source" status --porcelain --untracked-files=no -- src 2> /dev/null)" ]; then
    commit="$commit with uncommitted changes in src/"
  fi
  echo "$zav: $profile, commit $commit"
}
