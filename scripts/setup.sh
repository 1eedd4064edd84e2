#!/usr/bin/env bash
# Installs everything the project needs on Debian 12: the packages, then (scripts/build-deps.sh) the picture
# libraries and GoogleTest cross-built as static libraries for x86_64 and i686 Windows.
# Run as root; safe to run again.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
deps=${KW_DEPS:-/opt/kestrawindle-deps}
jobs=$(nproc)
export DEBIAN_FRONTEND=noninteractive

log() { printf 'setup: %s\n' "$*"; }

packages=(
  # native build
  g++ make cmake ninja-build pkg-config ccache libgtest-dev libgmock-dev
  libjpeg-dev libpng-dev zlib1g-dev libtiff-dev libopenjp2-7-dev libgif-dev
  # cross build
  g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix nasm dpkg-dev xz-utils bzip2
  # wine, screen, fonts, pictures
  wine64 xvfb xauth fonts-wine fonts-nanum fonts-dejavu-core x11-apps imagemagick
  # fuzzing and reference tools
  clang libclang-rt-14-dev gdk-pixbuf-tests python3 libimage-exiftool-perl libjpeg-turbo-progs
)

src_list=/etc/apt/sources.list.d/kestrawindle-src.sources
updated=0
apt_update() { if [ "$updated" = 0 ]; then apt-get update -qq; updated=1; fi; }

if [ ! -f "$src_list" ]; then
  cat >"$src_list" <<'EOF'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
  apt_update
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  log "installing ${missing[*]}"
  apt_update
  apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

exec bash "$root/scripts/build-deps.sh"
