#!/usr/bin/env bash
# Soak test: the real game, built with AddressSanitizer, UndefinedBehavior-
# Sanitizer and LeakSanitizer, played by random key presses and releases on a
# virtual X server for a few minutes.
#
#   scripts/soak.sh [seconds]        (default 180)
#   SOAK_SEED=12345 scripts/soak.sh  repeats the key sequence of a run
#
# The level, scripts/soak-level.txt, walls one dot into a box so the game
# cannot be won, and invincibility goes on first so the bots cannot end it.
# Keys: the arrows (pressed and released at random), X, Z, S, A, M, = and -
# taps, Space pairs; never Escape until the end, which then ends the game.
# Sound plays throughout into a WAV file through OpenAL Soft's wave writer,
# so its mixing thread, the pause and the mute key are soaked as well.
# Fails on a crash, a sanitizer or leak report, the game ending by itself, or
# resident memory still growing after the warm-up.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

seconds=${1:-180}
if ! [[ "$seconds" =~ ^[0-9]+$ ]] || [[ "$seconds" -lt 10 ]]; then
  echo "usage: $0 [seconds, at least 10]" >&2
  exit 2
fi
build_dir=${SANITIZE_DIR:-build-sanitize}

if [[ -z "${TARNWICK_SOAK_INNER:-}" ]]; then
  bash scripts/setup.sh
  cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=Release -DTARNWICK_SANITIZE=ON \
    -DTARNWICK_BENCH=OFF -DTARNWICK_TOOLS=OFF >/dev/null
  cmake --build "$build_dir" -j "${JOBS:-$(nproc)}" --target tarnwick
  # A display of its own: keys sent there reach nothing else.
  exec env TARNWICK_SOAK_INNER=1 xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" \
    bash "$0" "$seconds"
fi

game="$root/$build_dir/tarnwick"
work=$(mktemp -d)
game_pid=
cleanup() {
  if [[ -n "$game_pid" ]] && kill -0 "$game_pid" 2>/dev/null; then
    kill -9 "$game_pid" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT
cp data/* "$work/"
cp scripts/soak-level.txt "$work/soak.txt"

export LIBGL_ALWAYS_SOFTWARE=1
# Mono and a low rate keep a long run's file small.
printf '[general]\ndrivers=wave\nchannels=mono\nsample-type=int16\nfrequency=22050\n[wave]\nfile=%s\n' \
  "$work/soak.wav" >"$work/alsoft.conf"
export ALSOFT_CONF=$work/alsoft.conf
# A small quarantine: ASan's default keeps 256 MB of freed blocks, which would
# read as growth for minutes although nothing leaks.
asan_options=detect_leaks=1:abort_on_error=0:quarantine_size_mb=16
# Without it the leak checker's tracer can crash at exit (see run-tests.sh).
asan_options="$asan_options:intercept_tls_get_addr=0"
# At exit Mesa unloads its driver before the leak check, which then cannot
# name the library of the driver's blocks; preloaded, the driver stays.
preload=
for dir in /usr/lib/x86_64-linux-gnu/dri /usr/lib/aarch64-linux-gnu/dri /usr/lib64/dri /usr/lib/dri; do
  if [[ -f "$dir/swrast_dri.so" ]]; then
    preload="$dir/swrast_dri.so"
    asan_options="$asan_options:verify_asan_link_order=0"
    break
  fi
done
export ASAN_OPTIONS=$asan_options
export LSAN_OPTIONS=suppressions=$root/scripts/lsan.supp:print_suppressions=0:intercept_tls_get_addr=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

fail() {
  echo "soak: FAILED: $*" >&2
  echo "---- game stdout:" >&2
  tail -n 20 "$work/out" >&2 || true
  echo "---- game stderr:" >&2
  tail -n 80 "$work/err" >&2 || true
  exit 1
}

rss_kb() {
  awk '/^VmRSS:/ { print $2 }' "/proc/$game_pid/status" 2>/dev/null || echo 0
}

(cd "$work" && LD_PRELOAD=$preload exec "$game" soak.txt >"$work/out" 2>"$work/err") &
game_pid=$!

window=$(timeout 120 xdotool search --sync --onlyvisible --name '^Tarnwick$' | head -n 1) ||
  fail "the game window did not appear"
xdotool windowfocus --sync "$window"
xdotool key i
for _ in $(seq 1 200); do
  grep -q "Invincibility ON" "$work/out" && break
  sleep 0.1
done
grep -q "Invincibility ON" "$work/out" || fail "no \"Invincibility ON\" after pressing I"

seed=${SOAK_SEED:-$(( $(date +%s) % 32768 ))}
RANDOM=$seed
declare -A held=([Up]=0 [Down]=0 [Left]=0 [Right]=0)
arrows=(Up Down Left Right)
taps=(x z s a m equal minus)
presses=1   # the I above
speed_taps=0
start=$(date +%s)
warm_at=$(( seconds / 3 < 30 ? seconds / 3 : 30 ))
rss_start=$(rss_kb)
rss_warm=
rss_peak_after_warm=0
samples=()

echo "soak: ${seconds}s, seed $seed, game pid $game_pid, RSS at start $((rss_start / 1024)) MB"
while :; do
  now=$(date +%s)
  elapsed=$((now - start))
  (( elapsed < seconds )) || break
  # About five seconds of keys per xdotool call.
  cmd=()
  ms=0
  while (( ms < 5000 )); do
    pick=$((RANDOM % 100))
    if (( pick < 55 )); then
      key=${arrows[RANDOM % 4]}
      if (( held[$key] )); then
        cmd+=(keyup "$key")
        held[$key]=0
      else
        cmd+=(keydown "$key")
        held[$key]=1
        presses=$((presses + 1))
      fi
    elif (( pick < 94 )); then
      tap=${taps[RANDOM % ${#taps[@]}]}
      cmd+=(key "$tap")
      presses=$((presses + 1))
      if [[ $tap == equal || $tap == minus ]]; then
        speed_taps=$((speed_taps + 1))
      fi
    else
      # Pause and resume a moment later.
      pause=$((50 + RANDOM % 400))
      cmd+=(key space sleep "$(printf '0.%03d' "$pause")" key space)
      presses=$((presses + 2))
      ms=$((ms + pause))
    fi
    step=$((20 + RANDOM % 230))
    cmd+=(sleep "$(printf '0.%03d' "$step")")
    ms=$((ms + step))
  done
  xdotool "${cmd[@]}"
  kill -0 "$game_pid" 2>/dev/null || fail "the game ended by itself after $(( $(date +%s) - start ))s"
  rss=$(rss_kb)
  elapsed=$(( $(date +%s) - start ))
  samples+=("${elapsed}s:$((rss / 1024))MB")
  if [[ -z "$rss_warm" ]] && (( elapsed >= warm_at )); then
    rss_warm=$rss
  elif [[ -n "$rss_warm" ]] && (( rss > rss_peak_after_warm )); then
    rss_peak_after_warm=$rss
  fi
done

for key in "${arrows[@]}"; do
  if (( held[$key] )); then
    xdotool keyup "$key"
  fi
done
rss_end=$(rss_kb)
duration=$(( $(date +%s) - start ))
grep -Eq "YOU WIN!|YOU LOSE!" "$work/out" && fail "the game ended by itself"

xdotool key Escape
status=
for _ in $(seq 1 1200); do
  if ! kill -0 "$game_pid" 2>/dev/null; then
    status=0
    wait "$game_pid" || status=$?
    break
  fi
  sleep 0.1
done
game_pid_done=$game_pid
game_pid=
[[ -n "$status" ]] || { kill -9 "$game_pid_done" 2>/dev/null || true; fail "the game did not end after Escape"; }

echo "soak: memory samples ${samples[*]}"
echo "soak: duration ${duration}s, key presses sent $presses (plus releases), seed $seed"
echo "soak: resident memory at start $((rss_start / 1024)) MB, after ${warm_at}s $((rss_warm / 1024)) MB," \
  "peak after that $((rss_peak_after_warm / 1024)) MB, at end $((rss_end / 1024)) MB"

if grep -Eq "ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:|SUMMARY: (Address|Leak|UndefinedBehavior)Sanitizer" \
  "$work/err"; then
  fail "sanitizer report"
fi
[[ "$status" -eq 0 ]] || fail "exit status $status after Escape"
# Each = and - press prints one line: proof that the keys reached the game.
speed_lines=$(grep -c "^Game speed" "$work/out" || true)
echo "soak: $speed_lines game speed lines for $speed_taps = and - presses"
[[ "$speed_lines" -eq "$speed_taps" ]] || fail "the game saw $speed_lines of $speed_taps speed key presses"
grep -q "Thanks for playing." "$work/out" || fail "no \"Thanks for playing.\" after Escape"
# The mixer wrote all along: 22050 two-byte samples a second.
wav_seconds=$(( $(stat -c %s "$work/soak.wav" 2>/dev/null || echo 0) / 44100 ))
echo "soak: ${wav_seconds}s of sound written"
(( wav_seconds * 10 >= duration * 8 )) || fail "only ${wav_seconds}s of sound in a ${duration}s run"
# After the warm-up, resident memory may wobble but must not keep climbing.
allowed=$(( rss_warm / 20 + 8 * 1024 ))
if (( rss_peak_after_warm - rss_warm > allowed )); then
  fail "resident memory grew by $(( (rss_peak_after_warm - rss_warm) / 1024 )) MB after the warm-up"
fi
echo "soak: passed"
