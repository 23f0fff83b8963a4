#!/usr/bin/env bash
# Runs the whole test suite through ctest. Tests that draw need an X display:
# without one, this script runs itself again under a virtual X server with
# Mesa's software renderer.
set -euo pipefail
build_dir=${1:-build}
export LIBGL_ALWAYS_SOFTWARE=1
# Read only by sanitizer builds: every report fails its test.
# intercept_tls_get_addr=0: this compiler's sanitizer runtime takes some of
# the GL driver's thread-local blocks for an old glibc's and the leak
# checker's tracer then crashes at exit, failing a test that passed.
here=$(cd "$(dirname "$0")" && pwd)
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0:intercept_tls_get_addr=0}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$here/lsan.supp:print_suppressions=0:intercept_tls_get_addr=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

# -noreset: a server that restarts each time its last client leaves refuses
# the next test's connection for a moment.
if [[ -z "${DISPLAY:-}" ]] || ! xdpyinfo >/dev/null 2>&1; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp -noreset" bash "$0" "$build_dir"
fi

ctest --test-dir "$build_dir" --output-on-failure -j "$(nproc)"
