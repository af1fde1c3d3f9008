# Shared set-up for scripts/play, scripts/test and scripts/bench: installs missing Debian packages.
set -euo pipefail
QX_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
QX_JOBS="${QX_JOBS:-$(nproc)}"

# The two configurations: the sanitizer one the tests run under, and the Release one scripts/play
# builds and ships (scripts/test runs the whole suite in both, each in its own folder).
QX_ASAN_BUILD="$QX_ROOT/build/asan"
QX_ASAN_OPTIONS=(-DQX_SANITIZE=ON -DQX_WERROR=ON -DQX_BENCH=OFF)
QX_RELEASE_BUILD="$QX_ROOT/build/release"
QX_RELEASE_OPTIONS=(-DQX_WERROR=ON -DQX_BENCH=OFF)

qx_install_deps() {
  local missing=()
  while read -r pkg; do
    [ -z "$pkg" ] && continue
    case "$pkg" in \#*) continue ;; esac
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$pkg")
    fi
  done < "$QX_ROOT/scripts/deps"
  if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
  fi
}

# qx_configure DIR BUILD_TYPE [cmake options...]
qx_configure() {
  local dir="$1" type="$2"; shift 2
  cmake -S "$QX_ROOT" -B "$dir" -DCMAKE_BUILD_TYPE="$type" "$@"
}

# qx_build DIR BUILD_TYPE [cmake options...]: configures and builds everything.
qx_build() {
  local dir="$1"
  qx_configure "$@"
  cmake --build "$dir" -j "$QX_JOBS"
}
