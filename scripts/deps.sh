#!/usr/bin/env bash
# Installs the Debian packages TROX needs to build and test, when any is missing.
set -euo pipefail

# The last line: the Debian package (dpkg-shlibdeps, file), the manual pages (man), the
# sweep test over GNU parallel, and clang with its libFuzzer for the fuzz targets.
packages=(g++ cmake make pkg-config libgtest-dev libgmock-dev libbenchmark-dev libsdl2-dev
          libpng-dev nlohmann-json3-dev libcli11-dev console-cyrillic hershey-fonts-data
          pybind11-dev python3-pybind11 python3-numpy python3-matplotlib python3-pytest
          dpkg-dev file man-db parallel clang libclang-rt-14-dev)

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
    missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}" >/dev/null
