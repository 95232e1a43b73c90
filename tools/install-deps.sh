#!/usr/bin/env bash
# Installs the Debian packages the build, the program and the tests need.
# Idempotent: prints nothing and does nothing when everything is present.
set -euo pipefail
pkgs=(build-essential cmake pkg-config qt6-base-dev libgl-dev libgtest-dev googletest
      libbenchmark-dev fonts-liberation2 fonts-droid-fallback python3 python3-ephem xvfb xauth
      xdotool imagemagick desktop-file-utils appstream man-db dpkg-dev file qt6-svg-dev
      poppler-utils openbox x11-utils libgeonames-dev tzdata)
missing=()
for p in "${pkgs[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing missing packages: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
