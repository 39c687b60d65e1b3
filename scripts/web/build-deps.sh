#!/usr/bin/env bash
# Builds the game's libraries for wasm from Debian's source packages into a prefix outside the
# checkout. The prefix's name is a hash of the source versions and of this script, so a new upload
# or a changed recipe builds afresh and an unchanged one costs nothing.
# Prints the prefix's path on its last line.
set -euo pipefail

export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}" # emscripten's tools need Debian's acorn
cache="${ZIBBET_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/zibbet-web}"
jobs="${ZIBBET_WEB_JOBS:-$(nproc)}"
packages=(gmp libsdl2 freetype libsdl2-ttf libsdl2-mixer libsdl2-image googletest nlohmann-json3)

versions=""
for p in "${packages[@]}"; do
    v="$(apt-cache showsrc "$p" | awk '/^Version:/ {print $2; exit}')"
    if [ -z "$v" ]; then
        echo "build-deps: no source package $p (is there a deb-src entry?)" >&2
        exit 1
    fi
    versions+="$p=$v "
done
key="$( (echo "$versions" && cat "$0") | sha256sum | cut -c1-16)"
prefix="$cache/deps-$key"
if [ -f "$prefix/.complete" ]; then
    echo "$prefix"
    exit 0
fi

log() { echo "build-deps: $*" >&2; }
work="$cache/work-$key"
rm -rf "$work" "$prefix"
mkdir -p "$work/src" "$prefix"
cd "$work/src"
log "fetching sources: $versions"
for p in "${packages[@]}"; do
    if ! apt-get source -qq "$p" >"$work/source-$p.log" 2>&1; then
        cat "$work/source-$p.log" >&2
        exit 1
    fi
done

# Each library's output goes to its own log, shown only when the step fails.
step() {
    local name="$1"
    shift
    log "$name"
    if ! "$@" >"$work/$name.log" 2>&1; then
        tail -n 60 "$work/$name.log" >&2
        return 1
    fi
}
source_dir() { find "$work/src" -maxdepth 1 -type d -name "$1-[0-9]*" | head -n 1; }

# The page is downloaded, so the libraries are built for size (all but GMP, below).
cmake_lib() {
    local src="$1"
    shift
    emcmake cmake -S "$src" -B "$src/wasm-build" -DCMAKE_BUILD_TYPE=MinSizeRel \
        "-DCMAKE_C_FLAGS_MINSIZEREL=-Oz -DNDEBUG" "-DCMAKE_CXX_FLAGS_MINSIZEREL=-Oz -DNDEBUG" \
        -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
        -DBUILD_SHARED_LIBS=OFF "$@" &&
        cmake --build "$src/wasm-build" -j"$jobs" && cmake --install "$src/wasm-build"
}

gmp() {
    cd "$(source_dir gmp)"
    # Debian's source drops the manual but leaves it in the generated build files.
    sed -i 's/^\(SUBDIRS = .*\) doc$/\1/' Makefile.in
    sed -i 's| doc/Makefile | |' configure
    # Built as its configure chooses, not for size: the simulated day runs on it, under node too.
    # wasm32 keeps GMP's own 32-bit limbs. Configure cannot read the double format from a wasm
    # object file and would guess wrongly, which breaks mpz_set_d: say it outright.
    gmp_cv_c_double_format="IEEE little endian" CC_FOR_BUILD=gcc \
        emconfigure ./configure --host=none --build="$(gcc -dumpmachine)" --disable-assembly \
        --enable-cxx --disable-shared --enable-static --prefix="$prefix" &&
        emmake make -j"$jobs" && emmake make install
}

# The game uses video, audio, events, timers and surfaces. The rest (gamepads, YUV video, the C
# library's iconv with its tables for every legacy encoding) only adds to the download.
sdl2() {
    local off=()
    for s in JOYSTICK HAPTIC HIDAPI SENSOR POWER LOCALE MISC DISKAUDIO DUMMYAUDIO SYSTEM_ICONV; do off+=("-DSDL_$s=OFF"); done
    cmake_lib "$(source_dir libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF "${off[@]}" \
        "-DCMAKE_C_FLAGS_MINSIZEREL=-Oz -DNDEBUG -DSDL_HAVE_YUV=0"
}

# The only typeface is a hinted TrueType one: its driver, the sfnt tables and the anti-aliasing
# renderer draw it, with the font's own hinting as natively. Other formats, compressed and
# variable fonts, colour layers and glyph names are left out.
freetype() {
    local src
    src="$(source_dir freetype)"
    printf 'FT_USE_MODULE( %s )\n' "FT_Driver_ClassRec, tt_driver_class" "FT_Module_Class, sfnt_module_class" \
        "FT_Renderer_Class, ft_smooth_renderer_class" >"$src/include/freetype/config/ftmodule.h"
    for o in FT_CONFIG_OPTION_USE_LZW FT_CONFIG_OPTION_USE_ZLIB FT_CONFIG_OPTION_POSTSCRIPT_NAMES \
        FT_CONFIG_OPTION_ADOBE_GLYPH_LIST FT_CONFIG_OPTION_MAC_FONTS FT_CONFIG_OPTION_GUESSING_EMBEDDED_RFORK \
        FT_CONFIG_OPTION_INCREMENTAL FT_CONFIG_OPTION_SVG TT_CONFIG_OPTION_COLOR_LAYERS \
        TT_CONFIG_OPTION_POSTSCRIPT_NAMES TT_CONFIG_OPTION_GX_VAR_SUPPORT TT_CONFIG_OPTION_BDF; do
        grep -q "^#define $o\b" "$src/include/freetype/config/ftoption.h" || { echo "no option $o"; return 1; }
        sed -i "s|^#define $o\b|/* #undef $o */|" "$src/include/freetype/config/ftoption.h"
    done
    cmake_lib "$src" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
        -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
}

sdl2_ttf() {
    cmake_lib "$(source_dir libsdl2-ttf)" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF \
        -DSDL2TTF_SAMPLES=OFF
}

# The game makes its sounds as samples in memory: it reads no sound files.
sdl2_mixer() {
    cmake_lib "$(source_dir libsdl2-mixer)" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF \
        -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
        -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF \
        -DSDL2MIXER_WAVE=OFF
}

# The game only writes PNG files; stb and miniz inside the library do that without libpng.
sdl2_image() {
    local off=()
    for f in AVIF GIF JPG JXL LBM PCX PNM QOI SVG TGA TIF WEBP XCF XPM XV; do off+=("-DSDL2IMAGE_$f=OFF"); done
    cmake_lib "$(source_dir libsdl2-image)" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF \
        -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON "${off[@]}"
}

# The tests throw and catch through it, with wasm's own exceptions as the game does.
googletest() {
    cmake_lib "$(source_dir googletest)" -Dgtest_disable_pthreads=ON -DCMAKE_CXX_FLAGS=-fwasm-exceptions
}

nlohmann_json() {
    cmake_lib "$(source_dir nlohmann-json3)" -DJSON_BuildTests=OFF
}

# GMP's configure runs the compiler hundreds of times one after another: it runs beside the rest.
step gmp gmp &
gmp_pid=$!
trap 'kill "$gmp_pid" 2>/dev/null || true' EXIT
step sdl2 sdl2
step freetype freetype
step sdl2_ttf sdl2_ttf
step sdl2_mixer sdl2_mixer
step sdl2_image sdl2_image
step googletest googletest
step nlohmann_json nlohmann_json
wait "$gmp_pid"
trap - EXIT

echo "$versions" >"$prefix/.complete"
rm -rf "$work"
echo "$prefix"
