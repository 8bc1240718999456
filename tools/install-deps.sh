#!/usr/bin/env bash
# Installs the Debian 12 packages the game needs to build, run and test, if missing.
#   tools/install-deps.sh [--fuzz]   --fuzz: also clang and libFuzzer for tools/fuzz.sh
#                                    (optional: the normal build and tests need neither)
set -euo pipefail

packages=(
  build-essential cmake pkg-config git
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libsdl2-image-dev
  libbox2d-dev nlohmann-json3-dev libglm-dev libsqlite3-dev libcurl4-openssl-dev
  libcpp-httplib-dev fonts-dejavu-core fontconfig
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth ccache
)

if [ "${1:-}" = "--fuzz" ]; then
  packages+=(clang libclang-rt-14-dev)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
