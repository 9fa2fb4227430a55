#!/usr/bin/env bash
# Installs the Debian packages the build needs, once. As root it runs apt-get; otherwise it
# prints the command to run and fails, so nothing is half-installed behind the user's back.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git
  libsdl2-dev libepoxy-dev libegl-dev libgl1-mesa-dri libegl-mesa0 libglx-mesa0 xvfb xauth
  libstb-dev libbullet-dev librecast-dev libsqlite3-dev nlohmann-json3-dev libopenal-dev libglm-dev
  fonts-dejavu-core libgtest-dev libgmock-dev googletest libbenchmark-dev clang-format
  desktop-file-utils appstream
  clang libclang-rt-dev sqlite3
)

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

command="apt-get update && DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends ${missing[*]}"
if [[ $(id -u) -ne 0 ]]; then
  echo "strikeline needs these Debian packages: ${missing[*]}" >&2
  echo "run as root:  $command" >&2
  exit 1
fi
echo "installing: ${missing[*]}"
apt-get update
DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
