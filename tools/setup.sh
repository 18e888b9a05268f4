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
# tools/arm64-check.sh): the cross compilers, the ARM64 copies of the development packages, and qemu.
if [ "${1:-}" = "--arm64" ]; then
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

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  sudo_cmd=()
else
  sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
