#!/usr/bin/env bash
# Installs what the build, the tests, the benchmarks, the fuzzers and the
# example host need, from Debian's package registry, when it is missing.
# Does nothing (and touches no network) when everything is present.
set -euo pipefail

packages=(
  make
  cmake
  ninja-build
  g++
  clang
  libclang-rt-14-dev   # libFuzzer and the sanitizer run-times for clang
  binutils             # GNU gold links the shared library
  libgtest-dev
  googletest
  libbenchmark-dev
  liblapack-dev
  libsundials-dev      # the example host's batch reactor integrator
  g++-mingw-w64-i686-win32   # make windows-check: the 32-bit Windows DLL
  binutils-mingw-w64-i686
)

installed() {
  dpkg -s "$1" 2>/dev/null | grep -q '^Status: install ok installed$'
}

missing=()
for p in "${packages[@]}"; do
  installed "$p" || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "setup: installing ${missing[*]}"
sudo=()
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1; then
    sudo=(sudo)
  else
    echo "setup: missing packages (${missing[*]}) and not root: install them and retry" >&2
    exit 1
  fi
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -q
"${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}" </dev/null
