#!/usr/bin/env bash
# Cross-builds the picture libraries and GoogleTest as static libraries for x86_64 and i686 Windows into a
# prefix outside the checkout (KW_DEPS, default /opt/kestrawindle-deps), from Debian's source packages.
# Called by setup.sh after the packages are installed; a prefix is rebuilt only when its stamp (the recipe of
# build_arch below, the toolchain files, the source versions and the compiler versions) changes.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
deps=${KW_DEPS:-/opt/kestrawindle-deps}
jobs=$(nproc)
export DEBIAN_FRONTEND=noninteractive

log() { printf 'setup: %s\n' "$*"; }
updated=0
apt_update() { if [ "$updated" = 0 ]; then apt-get update -qq; updated=1; fi; }

# --- sources of the Windows libraries -------------------------------------------------------
sources=(zlib libjpeg-turbo libpng1.6 tiff openjpeg2 giflib)
mkdir -p "$deps/src"
for s in "${sources[@]}"; do
  if ! ls "$deps/src/${s}_"*.dsc >/dev/null 2>&1; then
    log "fetching source of $s"
    apt_update
    (cd "$deps/src" && apt-get source -qq "$s" >/dev/null 2>&1) || {
      apt-get update -qq; (cd "$deps/src" && apt-get source -qq "$s" >/dev/null); }
  fi
done

srcdir() { # the unpacked source folder of a source package
  local dsc; dsc=$(ls "$deps/src/${1}_"*.dsc | head -n 1)
  local ver; ver=$(sed -n 's/^Version: //p' "$dsc" | head -n 1)
  ver=${ver#*:}; ver=${ver%-*}
  local d
  for d in "$deps/src/$1-$ver" "$deps/src/$1-${ver%+*}" "$deps/src/$1-${ver%%+*}" "$deps/src/$1-${ver%.dfsg*}"; do
    [ -d "$d" ] && { echo "$d"; return; }
  done
  ls -d "$deps/src/$1"-*/ | head -n 1 | sed 's:/$::'
}

# The recipe: the text of the functions that decide the libraries' bytes, as bash prints them (comments and the
# scheduling code at the end of this script are not part of it, so changing those rebuilds nothing; a bash that
# prints functions differently rebuilds once).
recipe_hash() { declare -f srcdir build_arch | sha256sum | cut -d' ' -f1; }

# Prefixes stamped while the stamp hashed this whole script: the hash of the script of that time, and the hash of
# its recipe. While the recipe is still that one, such a prefix holds what it builds and is re-stamped, not rebuilt.
legacy_script_hash=cdbc224dc473ab751ef2f12982c5bac142dbfc0eb39e24d32510c4e96c46d6e4
legacy_recipe_hash=c802184db1a3f835c251b10250c21552efa447e78052389da54475019e93a1a8

stamp_of() { # everything that decides what the prefix of one architecture holds
  local t=$1 recipe=${3:-$(recipe_hash)}
  {
    echo "$recipe"
    sha256sum "$root/cmake/mingw-common.cmake" "$root/cmake/mingw-$2.cmake" | cut -d' ' -f1
    ls "$deps/src/"*.dsc | xargs -n1 basename
    "$t-gcc-posix" --version | head -n 1
    "$t-g++-posix" --version | head -n 1
    dpkg-query -W -f='${Version}\n' googletest 2>/dev/null || true
  } | sha256sum | cut -d' ' -f1
}

build_arch() { # $1 = x86_64 | i686
  local arch=$1 t="$1-w64-mingw32"
  local prefix="$deps/$arch" stamp
  stamp=$(stamp_of "$t" "$arch")
  if [ -f "$prefix/.stamp" ] && [ "$(cat "$prefix/.stamp")" = "$stamp" ]; then
    log "$arch libraries are up to date"
    return
  fi
  if [ -f "$prefix/.stamp" ] && [ "$(recipe_hash)" = "$legacy_recipe_hash" ] \
     && [ "$(cat "$prefix/.stamp")" = "$(stamp_of "$t" "$arch" "$legacy_script_hash")" ]; then
    echo "$stamp" >"$prefix/.stamp"
    log "$arch libraries are up to date (stamp renewed)"
    return
  fi
  log "cross-building libraries for $arch"
  local work="$deps/build-$arch" stage="$deps/$arch.new"
  rm -rf "$work" "$stage"
  mkdir -p "$work" "$stage/lib" "$stage/include"
  local tc="$root/cmake/mingw-$arch.cmake"
  local cm=(-G Ninja -DCMAKE_TOOLCHAIN_FILE="$tc" -DKW_DEPS_PREFIX="$stage" -DCMAKE_BUILD_TYPE=Release
            -DCMAKE_INSTALL_PREFIX="$stage" -DCMAKE_PREFIX_PATH="$stage" -DBUILD_SHARED_LIBS=OFF
            -DCMAKE_POSITION_INDEPENDENT_CODE=OFF)
  local out="$work/log.txt"

  # zlib: no Windows build files in the Debian source, so configure it as a cross static build.
  cp -a "$(srcdir zlib)" "$work/zlib"
  (cd "$work/zlib" && CC="$t-gcc-posix" AR="$t-ar" RANLIB="$t-ranlib" CHOST="$t" CFLAGS=-O2 \
     ./configure --static --prefix="$stage" && make -j"$jobs" libz.a) >>"$out" 2>&1
  cp "$work/zlib/libz.a" "$stage/lib/"
  cp "$work/zlib/zlib.h" "$work/zlib/zconf.h" "$stage/include/"

  cmake -S "$(srcdir libjpeg-turbo)" -B "$work/jpeg" "${cm[@]}" -DENABLE_SHARED=OFF -DENABLE_STATIC=ON \
    -DWITH_TURBOJPEG=OFF -DWITH_SIMD=ON -DREQUIRE_SIMD=ON >>"$out" 2>&1
  cmake --build "$work/jpeg" -j"$jobs" >>"$out" 2>&1 && cmake --install "$work/jpeg" >>"$out" 2>&1

  cmake -S "$(srcdir libpng1.6)" -B "$work/png" "${cm[@]}" -DPNG_SHARED=OFF -DPNG_STATIC=ON \
    -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF -DZLIB_USE_STATIC_LIBS=ON >>"$out" 2>&1
  cmake --build "$work/png" -j"$jobs" >>"$out" 2>&1 && cmake --install "$work/png" >>"$out" 2>&1

  cmake -S "$(srcdir tiff)" -B "$work/tiff" "${cm[@]}" -Dtiff-tools=OFF -Dtiff-tests=OFF -Dtiff-contrib=OFF \
    -Dtiff-docs=OFF -Dcxx=OFF -Djpeg=ON -Dold-jpeg=ON -Dzlib=ON -Dpixarlog=ON -Dlzma=OFF -Dzstd=OFF \
    -Dwebp=OFF -Djbig=OFF -Dlerc=OFF -Dlibdeflate=OFF -DZLIB_USE_STATIC_LIBS=ON >>"$out" 2>&1
  cmake --build "$work/tiff" -j"$jobs" >>"$out" 2>&1 && cmake --install "$work/tiff" >>"$out" 2>&1

  cmake -S "$(srcdir openjpeg2)" -B "$work/openjpeg" "${cm[@]}" -DBUILD_STATIC_LIBS=ON -DBUILD_CODEC=OFF \
    -DBUILD_TESTING=OFF -DBUILD_DOC=OFF >>"$out" 2>&1
  cmake --build "$work/openjpeg" -j"$jobs" >>"$out" 2>&1 && cmake --install "$work/openjpeg" >>"$out" 2>&1

  # giflib: no CMake build; compile the library sources and archive them.
  local gif; gif=$(srcdir giflib)
  mkdir -p "$work/gif"
  local f
  for f in dgif_lib egif_lib gifalloc gif_err gif_font gif_hash openbsd-reallocarray quantize; do
    "$t-gcc-posix" -O2 -c "$gif/$f.c" -I"$gif" -o "$work/gif/$f.o" >>"$out" 2>&1
  done
  "$t-ar" rcs "$stage/lib/libgif.a" "$work/gif/"*.o
  cp "$gif/gif_lib.h" "$stage/include/"

  cmake -S /usr/src/googletest -B "$work/gtest" "${cm[@]}" -DBUILD_GMOCK=ON -DINSTALL_GTEST=ON >>"$out" 2>&1
  cmake --build "$work/gtest" -j"$jobs" >>"$out" 2>&1 && cmake --install "$work/gtest" >>"$out" 2>&1

  echo "$stamp" >"$stage/.stamp"
  rm -rf "$prefix"
  mv "$stage" "$prefix"
  rm -rf "$work"
  log "$arch libraries installed in $prefix"
}

# The two architectures build at the same time: much of each build is configure steps that use one core.
current=""
trap '[ -n "$current" ] && { log "cross-build for $current failed; see $deps/build-$current/log.txt"; tail -n 30 "$deps/build-$current/log.txt" >&2; }' ERR
set -E
pids=()
for arch in x86_64 i686; do
  (current=$arch; build_arch "$arch") &
  pids+=($!)
done
failed=0
for pid in "${pids[@]}"; do
  wait "$pid" || failed=1
done
trap - ERR
[ "$failed" = 0 ] || exit 1
log "done"
