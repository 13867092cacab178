# Shared by start.sh and test.sh: packages, configure, build. Safe to run again.
set -euo pipefail

KAPO_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
KAPO_BUILD=${KAPO_BUILD:-$KAPO_ROOT/build}
KAPO_JOBS=${KAPO_JOBS:-$(nproc)}

say() { printf '\n== %s\n' "$*"; }

KAPO_PACKAGES=(
  cmake ninja-build g++ pkg-config
  clang libclang-rt-14-dev          # clang build of the library, libFuzzer, sanitizers
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev                      # Qt 6 Widgets and Print Support
  qt6-translations-l10n             # the toolkit's file and font dialogs in Japanese
  fonts-ipafont-gothic fonts-ipafont-mincho  # Japanese dialog and print fonts
  libcups2-dev                      # the spooler's CUPS queues
  libxcb1-dev                       # window-manager hints on X
  cups-daemon cups-client printer-driver-cups-pdf  # the CUPS test's own scheduler and queue
  poppler-utils                     # pdftotext and pdfinfo read printed jobs back
  xvfb openbox xdotool wmctrl x11-utils imagemagick  # the desktop test: X server, window manager, keys, screenshots
)

ensure_packages() {
  local missing=() p
  for p in "${KAPO_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  if [ ${#missing[@]} -eq 0 ]; then
    say "packages: all present"
    return
  fi
  say "packages: installing ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# The compilers of the main build: start.sh and test.sh share build/, and a change of compiler
# would make CMake start that build afresh.
KAPO_GCC=(-DCMAKE_CXX_COMPILER=g++ -DCMAKE_C_COMPILER=gcc)

# configure_build DIR [cmake options...]
configure_build() {
  local dir=$1; shift
  say "configure $dir"
  cmake -S "$KAPO_ROOT" -B "$dir" -G Ninja "$@" >/dev/null
}

# build DIR [targets...]
build() {
  local dir=$1; shift
  say "build $dir ${*:-all}"
  if [ $# -gt 0 ]; then
    cmake --build "$dir" -j "$KAPO_JOBS" --target "$@"
  else
    cmake --build "$dir" -j "$KAPO_JOBS"
  fi
}
