#!/usr/bin/env bash
# Installs what the build needs and is missing, on a Debian 12 machine: the packages with apt-get
# (as root, or through sudo), and the glyph set by npm into the build folder, checked by its hash.
# Quick when everything is already there.
set -euo pipefail

top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

# --fuzz: also what the fuzz preset needs (clang and its libFuzzer runtime); the tests do not.
fuzz=0
for arg in "$@"; do
  case "$arg" in
    --fuzz) fuzz=1 ;;
    *) echo "usage: scripts/setup.sh [--fuzz]" >&2; exit 2 ;;
  esac
done

packages=(
  build-essential cmake ninja-build ccache pkg-config git
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libopenal-dev libunibreak-dev fonts-lxgw-wenkai
  nlohmann-json3-dev libtsl-ordered-map-dev libpugixml-dev libfmt-dev
  libcurl4-openssl-dev libssl-dev ca-certificates zlib1g-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth
)
if ((fuzz)); then packages+=(clang-14 libclang-rt-14-dev); fi

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done

# npm may come with a Node.js installed some other way; take Debian's only when there is none.
command -v npm >/dev/null 2>&1 || missing+=(npm)

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi
  export DEBIAN_FRONTEND=noninteractive
  "${sudo[@]}" apt-get update -qq
  "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The glyph set: fetched once by name and version, kept beside the builds.
glyph_dir="$top/build/glyphs"
glyph_tgz="$glyph_dir/iconify-json-game-icons-1.2.4.tgz"
glyph_sha=f5758efb34d91c4f50b941f355f16ee73938625e5996fabc25171288404460a4
if [ ! -f "$glyph_dir/package/icons.json" ]; then
  mkdir -p "$glyph_dir"
  if [ ! -f "$glyph_tgz" ]; then
    (cd "$glyph_dir" && npm pack --silent @iconify-json/game-icons@1.2.4 >/dev/null)
  fi
  if ! echo "$glyph_sha  $glyph_tgz" | sha256sum --check --status; then
    echo "The glyph package does not have the expected checksum; removed it." >&2
    rm -f "$glyph_tgz"
    exit 1
  fi
  tar -xzf "$glyph_tgz" -C "$glyph_dir"
fi
