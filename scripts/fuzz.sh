#!/usr/bin/env bash
# Builds the libFuzzer harnesses of the file readers and the level checker
# with clang and runs each for a while, one after another.
#
#   scripts/fuzz.sh [seconds-per-fuzzer] [fuzzer...]
#
# Fuzzers: level animation obj sgi run check progress list settings (all by
# default); 60 seconds each by default. The committed seed corpus in fuzz/corpus/ is copied to a scratch
# corpus first and never written to. Inputs that crash land in
# $FUZZ_DIR/out/<fuzzer>/; the corpus grown by the run stays in
# $FUZZ_DIR/work/<fuzzer>/ until the next run. Fails when any fuzzer finds a
# crash, a sanitizer report, a leak, a time-out or runaway memory.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
shift || true
fuzzers=("$@")
if [[ ${#fuzzers[@]} -eq 0 ]]; then
  fuzzers=(level animation obj sgi run check progress list settings)
fi
if ! [[ "$seconds" =~ ^[0-9]+$ ]] || [[ "$seconds" -lt 1 ]]; then
  echo "usage: $0 [seconds-per-fuzzer] [level|animation|obj|sgi|run|check|progress|list|settings ...]" >&2
  exit 2
fi
build_dir=${FUZZ_DIR:-build-fuzz}
jobs=${JOBS:-$(nproc)}

bash scripts/setup.sh
cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=clang++ \
  -DTARNWICK_FUZZ=ON -DTARNWICK_TESTS=OFF -DTARNWICK_BENCH=OFF -DTARNWICK_TOOLS=OFF >/dev/null
targets=()
for f in "${fuzzers[@]}"; do
  targets+=("fuzz_$f")
done
cmake --build "$build_dir" -j "$jobs" --target "${targets[@]}"

# Longest input per format: a few keyframe lines or small images, enough for
# every structure of the format.
max_len_for() {
  case "$1" in
    level) echo 4096 ;;
    animation) echo 8192 ;;
    obj) echo 4096 ;;
    sgi) echo 16384 ;;
    run) echo 4096 ;;
    check) echo 4096 ;;
    progress) echo 4096 ;;
    list) echo 4096 ;;
    settings) echo 1024 ;;
    *) echo "unknown fuzzer $1" >&2; return 1 ;;
  esac
}

# The bundled files of each format join the scratch corpus when present.
data_files_for() {
  case "$1" in
    level) ls data/l*.txt 2>/dev/null || true ;;
    animation) ls data/mf.txt data/mb.txt data/tl.txt data/tr.txt 2>/dev/null || true ;;
    obj) ls data/*.obj.txt 2>/dev/null || true ;;
    sgi) ls data/*.sgi.txt 2>/dev/null || true ;;
    run) ls tests/data/runs/*.run.txt 2>/dev/null || true ;;
    check) ls data/l*.txt 2>/dev/null || true ;;
    list) ls data/campaign.txt 2>/dev/null || true ;;
    progress | settings) ;;
  esac
}

# Sanitizer reports end the run; leaks are reported too.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0:allocator_may_return_null=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

summary=()
failed=0
for f in "${fuzzers[@]}"; do
  max_len=$(max_len_for "$f")
  work="$build_dir/work/$f"
  out="$build_dir/out/$f"
  rm -rf "$work"
  mkdir -p "$work/corpus" "$out"
  cp fuzz/corpus/"$f"/* "$work/corpus/"
  for file in $(data_files_for "$f"); do
    cp "$file" "$work/corpus/data-$(basename "$file")"
  done
  dict=()
  if [[ -f "fuzz/dict/$f.dict" ]]; then
    dict=(-dict="fuzz/dict/$f.dict")
  fi
  echo "== fuzz_$f for ${seconds}s (max_len $max_len)"
  status=0
  # -close_fd_mask=2 silences the loaders' own messages on stderr; libFuzzer
  # and the sanitizers keep reporting on a copy of it.
  "$build_dir/fuzz/fuzz_$f" "$work/corpus" "${dict[@]}" \
    -max_total_time="$seconds" -max_len="$max_len" -rss_limit_mb=2048 -timeout=25 \
    -close_fd_mask=2 -print_final_stats=1 -artifact_prefix="$out/" \
    >"$work/log" 2>&1 || status=$?
  last=$(grep -E '^#[0-9]+' "$work/log" | tail -n 1 || true)
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/log" | tail -n 1)
  cov=$(sed -n 's/.* cov: \([0-9]*\).*/\1/p' <<<"$last")
  ft=$(sed -n 's/.* ft: \([0-9]*\).*/\1/p' <<<"$last")
  corp=$(sed -n 's/.* corp: \([0-9]*\).*/\1/p' <<<"$last")
  line=$(printf '%-15s %10s runs  cov %5s  ft %6s  corpus %5s' "fuzz_$f" "${runs:-?}" "${cov:-?}" "${ft:-?}" "${corp:-?}")
  if [[ $status -ne 0 ]]; then
    failed=1
    line="$line  FAILED (exit $status)"
    echo "---- fuzz_$f failed; the end of its log ($work/log):"
    grep -v '^#[0-9]' "$work/log" | tail -n 60
    echo "---- inputs kept in $out:"
    ls -l "$out"
  fi
  echo "$line"
  summary+=("$line")
done

echo "== fuzzing summary (${seconds}s each)"
printf '%s\n' "${summary[@]}"
exit $failed
