# The build that runs under clang's address and undefined-behaviour sanitizers: the whole test
# suite and the libFuzzer harnesses of tests/fuzz. It shares nothing with the normal build (its
# own folder, its own compiler) and leaves the benchmarks out, whose figures it would only skew.
# Sourced by scripts/test and scripts/fuzz, after scripts/lib/deps.sh.

ZORVANT_SANITIZE_BUILD_DIR=${ZORVANT_SANITIZE_BUILD_DIR:-build-sanitize}

# Any report stops the program with a stack trace; leaks count as faults.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:strict_string_checks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
# The same without the leak check, for the tests with a window: the system's GL driver and X
# client keep allocations until they are unloaded at exit, where no stack can name them any more.
# The leak check covers the game's code in the headless tests.
ZORVANT_WINDOWED_ASAN_OPTIONS=${ASAN_OPTIONS/detect_leaks=1/detect_leaks=0}

zorvant_configure_sanitized() {
  cmake -S . -B "$ZORVANT_SANITIZE_BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DZORVANT_SANITIZE=ON -DZORVANT_FUZZ=ON -DZORVANT_BENCH=OFF ${ZORVANT_CMAKE_ARGS:-}
}
