#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those that are missing.
# Runs apt as root directly, otherwise through sudo.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-ttf-dev libbox2d-dev libopenal-dev libsqlite3-dev
  libcurl4-openssl-dev libspdlog-dev nlohmann-json3-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-comfortaa fonts-nanum
)

# --arm64: also what cross-building for ARM64 Linux and running it under emulation needs (see
# tools/arm64-check.sh): the cross compilers, the ARM64 copies of the development packages, qemu, and
# the Debian source of the installed Box2D, unpacked into .deps/box2d (the ARM64 build compiles it with
# the game's floating-point flags; see cmake/box2d.cmake).
arm64=0
[ "${1:-}" = "--arm64" ] && arm64=1
if [ "$arm64" = 1 ]; then
  if ! dpkg --print-foreign-architectures | grep -qx arm64; then
    echo "Adding the arm64 architecture to dpkg"
    if [ "$(id -u)" -eq 0 ]; then dpkg --add-architecture arm64; else sudo dpkg --add-architecture arm64; fi
  fi
  packages+=(crossbuild-essential-arm64 qemu-user-static)
  for p in libsdl2-dev libsdl2-ttf-dev libbox2d-dev libopenal-dev libsqlite3-dev libcurl4-openssl-dev libspdlog-dev; do
    packages+=("$p:arm64")
  done
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ "$(id -u)" -eq 0 ]; then
  sudo_cmd=()
else
  sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The Box2D source of exactly the installed package's version, so that both builds run the same code.
fetch_box2d_source() {
  local root version dest tmp
  root="$(cd "$(dirname "$0")/.." && pwd)"
  version="$(dpkg-query -W -f='${Version}' "libbox2d-dev:$(dpkg --print-architecture)")"
  dest="$root/.deps/box2d"
  if [ -f "$dest/include/box2d/box2d.h" ] && [ "$(cat "$dest/.debian-version" 2>/dev/null)" = "$version" ]; then
    return 0
  fi
  # apt-get source needs source entries; mirror the binary ones when there are none.
  if ! grep -rqsE '^(deb-src|Types:.*deb-src)' /etc/apt/sources.list /etc/apt/sources.list.d/; then
    echo "Adding Debian source entries (for apt-get source box2d)"
    local list
    if [ -f /etc/apt/sources.list.d/debian.sources ]; then
      list=/etc/apt/sources.list.d/dv-deb-src.sources
      sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources | "${sudo_cmd[@]}" tee "$list" >/dev/null
    else
      list=/etc/apt/sources.list.d/dv-deb-src.list
      sed -n 's/^deb /deb-src /p' /etc/apt/sources.list | "${sudo_cmd[@]}" tee "$list" >/dev/null
    fi
    "${sudo_cmd[@]}" apt-get update -qq
  fi
  echo "Fetching the source of box2d $version into .deps/box2d"
  tmp="$(mktemp -d)"
  (cd "$tmp" && apt-get source -qq "box2d=$version" >/dev/null 2>&1) || {
    rm -rf "$tmp"
    echo "apt-get source box2d=$version failed" >&2
    return 1
  }
  rm -rf "$dest"
  mkdir -p "$root/.deps"
  mv "$tmp"/box2d-*/ "$dest"
  echo "$version" >"$dest/.debian-version"
  rm -rf "$tmp"
}
if [ "$arm64" = 1 ]; then
  fetch_box2d_source
fi
