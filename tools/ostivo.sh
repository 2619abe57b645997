#!/usr/bin/env bash
# Installs whatever Ostivo needs that this Debian machine lacks, builds it, and then either
# starts the program (run), runs every test (test), runs every test again in a build with
# AddressSanitizer and UndefinedBehaviorSanitizer (sanitize) or in a build made with clang
# (clang), or makes the Debian package (package).
set -euo pipefail

mode=${1:-}
case "$mode" in
  run | test | sanitize | clang | package) ;;
  *)
    echo "usage: bash tools/ostivo.sh run|test|sanitize|clang|package" >&2
    exit 2
    ;;
esac

top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$top"

# OpenCASCADE writes the STEP files; its CMake configuration names TBB's libraries, which its
# Debian packages do not bring along. Qt Quick 3D draws the pipe in 3D: its CMake configuration
# needs Qt's shader tools, and the scene loads the QML modules of Qt Quick (with its worker
# script) and Qt Quick 3D at run time.
packages=(cmake ninja-build g++ pkg-config qt6-base-dev qt6-svg-dev qt6-qpa-plugins libdxflib-dev
          libqcustomplot-dev libnlopt-cxx-dev
          qt6-declarative-dev qt6-quick3d-dev qt6-shadertools-dev qml6-module-qtquick
          qml6-module-qtqml-workerscript qml6-module-quick3d
          libocct-foundation-dev libocct-modeling-data-dev libocct-modeling-algorithms-dev
          libocct-data-exchange-dev libtbb-dev
          libgtest-dev libgmock-dev libbenchmark-dev fonts-dejavu-core fonts-liberation2)
# What the tests read the program's files with (PDF pages with poppler, DXF drawings with
# ezdxf, the DXF writer under valgrind), and the desktop's and Debian's own checkers (lintian on
# the package); dpkg-dev also works out the package's dependencies. The 3D view is tested on an X
# server of its own (Xvfb) with Mesa's software renderer.
test_packages=(poppler-utils python3-ezdxf desktop-file-utils appstream shared-mime-info dpkg-dev lintian
               valgrind xvfb libgl1-mesa-dri)
case "$mode" in
  test | sanitize) packages+=("${test_packages[@]}") ;;
  clang) packages+=("${test_packages[@]}" clang) ;;
  package) packages+=(dpkg-dev) ;;
esac

install_missing() {
  if ! command -v dpkg-query >/dev/null || ! command -v apt-get >/dev/null; then
    echo "This script installs packages with apt-get and needs Debian 12 (or a close relative)." >&2
    echo "Install these by hand, then run it again: ${packages[*]}" >&2
    exit 1
  fi
  local missing=() p
  for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$p")
    fi
  done
  ((${#missing[@]} == 0)) && return 0

  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null; then
      echo "Ostivo needs these packages, and installing them needs root: ${missing[*]}" >&2
      echo "Run as root: apt-get install ${missing[*]}" >&2
      exit 1
    fi
    sudo=(sudo)
  fi
  echo "Installing: ${missing[*]}"
  if ! "${sudo[@]}" apt-get update -q || ! DEBIAN_FRONTEND=noninteractive "${sudo[@]}" \
      apt-get install -y -q --no-install-recommends "${missing[@]}"; then
    echo "Could not install: ${missing[*]}. Check the network and the package sources." >&2
    exit 1
  fi
}

# A new build with its tests takes up to 6 GB (the sanitizers' is the largest); say so before
# the linker fails for want of it. A build made before needs only what changed.
warn_if_short_of_space() {
  local dir=$1 free_kb
  [ -f "$dir/CMakeCache.txt" ] && return 0
  mkdir -p "$dir"
  free_kb=$(df -Pk "$dir" 2>/dev/null | awk 'NR == 2 { print $4 }')
  if [[ "$free_kb" =~ ^[0-9]+$ ]] && ((free_kb < 6 * 1024 * 1024)); then
    echo "Only $((free_kb / 1024)) MB are free for $dir; a build needs up to 6 GB." >&2
    echo "If it stops with \"No space left on device\", free some space and run this again." >&2
  fi
}

build() {
  local dir=$1
  shift
  warn_if_short_of_space "$dir"
  cmake -S . -B "$dir" -G Ninja "$@"
  cmake --build "$dir"
}

install_missing
jobs=$(nproc 2>/dev/null || echo 2)

case "$mode" in
  run)
    build build -DCMAKE_BUILD_TYPE=RelWithDebInfo
    if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
      echo "Ostivo is built (build/app/ostivo) but needs a desktop to show its windows." >&2
      exit 1
    fi
    exec build/app/ostivo
    ;;
  test)
    build build -DCMAKE_BUILD_TYPE=RelWithDebInfo
    ctest --test-dir build --output-on-failure -j "$jobs"
    ;;
  package)
    build build -DCMAKE_BUILD_TYPE=RelWithDebInfo
    (cd build && cpack -G DEB)
    echo "Built: $(ls build/ostivo_*.deb). Install it with: apt install ./build/ostivo_*.deb"
    ;;
  clang)
    CXX=clang++ build build-clang -DCMAKE_BUILD_TYPE=Debug -DOSTIVO_BUILD_BENCH=OFF
    ctest --test-dir build-clang --output-on-failure -j "$jobs"
    ;;
  sanitize)
    build build-sanitize -DCMAKE_BUILD_TYPE=Debug -DOSTIVO_SANITIZE=ON -DOSTIVO_BUILD_BENCH=OFF
    ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
      LSAN_OPTIONS="suppressions=$top/tools/lsan.supp:print_suppressions=0" \
      UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
      ctest --test-dir build-sanitize --output-on-failure -j "$jobs"
    ;;
esac
