# Installs the Debian packages a step needs when any are missing. Sourced by scripts/play and
# scripts/test; nothing is downloaded but Debian's own packages.

ZORVANT_BUILD_PACKAGES=(
  cmake ninja-build g++ pkg-config
  libbullet-dev libglm-dev nlohmann-json3-dev libcli11-dev
  libsdl2-dev libepoxy-dev libopenal-dev libsndfile1-dev libfreetype-dev libstb-dev libkissfft-dev
  fonts-dejavu-core python3
)
ZORVANT_TEST_PACKAGES=(libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth)
# The sanitized build and the fuzzers: clang with its sanitizer and libFuzzer runtimes, and the
# symbolizer that turns a report's addresses into file and line.
ZORVANT_SANITIZE_PACKAGES=(clang libclang-rt-dev llvm)

zorvant_missing_packages() {
  local missing=()
  for p in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$p")
    fi
  done
  echo "${missing[@]}"
}

zorvant_ensure_packages() {
  local missing
  missing=$(zorvant_missing_packages "$@")
  [ -z "$missing" ] && return 0
  echo "Installing Debian packages: $missing"
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
      sudo="sudo"
    else
      echo "These packages are missing and installing them needs root: $missing" >&2
      echo "Run as root, or: sudo apt-get install -y $missing" >&2
      return 1
    fi
  fi
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  # shellcheck disable=SC2086
  $sudo apt-get install -y -qq --no-install-recommends $missing
}
