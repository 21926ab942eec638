#!/usr/bin/env bash
# Builds the game for web browsers with Debian's Emscripten: SDL2, SDL2_mixer, SDL2_ttf, FreeType,
# HarfBuzz, Bullet and SQLite from Debian's sources (fetched once with `apt-get source` into a cache
# folder and built there into static libraries), then the game itself, into a folder of static files
# (build-web/site) that scripts/serve-web.sh serves.
#
#   bash scripts/web.sh            # JOBS=N sets the parallel compiles (default 4)
#
# The cache is $ROLLMERGE_WEB_CACHE, else ~/.cache/rollmerge-web; the libraries there are rebuilt
# only when this script's library recipe changes. Emscripten's own ports are never used: they
# download from the internet.
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$(pwd)
jobs=${JOBS:-4}
cache=${ROLLMERGE_WEB_CACHE:-${XDG_CACHE_HOME:-${HOME:-/tmp}/.cache}/rollmerge-web}
build=${ROLLMERGE_WEB_BUILD:-$repo/build-web}
start=$(date +%s)

bash scripts/setup.sh --web

# Debian's emcc runs its JavaScript tools with node, which does not look in Debian's module folder.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
mkdir -p "$cache/src"

# --- Debian sources ---------------------------------------------------------------------------
sources=(libsdl2 libsdl2-mixer libsdl2-ttf freetype harfbuzz bullet sqlite3)
fetch_sources() {
    local missing=()
    for s in "${sources[@]}"; do
        ls "$cache/src/${s}_"*.orig.tar.* >/dev/null 2>&1 || missing+=("$s")
    done
    [ ${#missing[@]} -eq 0 ] && return
    echo "web: fetching Debian sources: ${missing[*]}"
    (cd "$cache/src" && apt-get source -qq --download-only "${missing[@]}")
}
fetch_sources

# The recipe's fingerprint: a changed flag or file list rebuilds every library.
recipe=$(sed -n '/^# --- libraries/,/^# --- end of libraries/p' "$0" | sha1sum | cut -c1-12)
prefix=$cache/prefix-$recipe
work=$cache/work-$recipe

# --- libraries --------------------------------------------------------------------------------
libflags=(-O2 -pthread -w)

unpack() {  # unpack SOURCE-PACKAGE: prints the folder
    local tarball dir
    tarball=$(ls "$cache/src/${1}_"*.orig.tar.* | grep -v -e '-www' -e 'ft2d' | head -1)
    dir=$work/$(tar tf "$tarball" | head -1 | cut -d/ -f1)
    if [ ! -d "$dir" ]; then
        mkdir -p "$work"
        tar xf "$tarball" -C "$work"
    fi
    echo "$dir"
}

# compile_lib NAME FLAGS... -- SOURCES...: compiles in parallel into $prefix/lib/libNAME.a
compile_lib() {
    local name=$1 flags=() objdir
    shift
    while [ "$1" != "--" ]; do flags+=("$1"); shift; done
    shift
    objdir=$work/obj-$name
    rm -rf "$objdir"
    mkdir -p "$objdir" "$prefix/lib"
    printf '%s\n' "$@" | awk '{ printf "%s\t%s/%05d.o\n", $0, "'"$objdir"'", NR }' |
        xargs -P "$jobs" -d '\n' -I{} bash -c '
            src=${0%%	*}; obj=${0##*	}
            case $src in *.cc|*.cpp) cc=em++ ;; *) cc=emcc ;; esac
            $cc "$@" -c "$src" -o "$obj" || { echo "web: failed: $src" >&2; exit 255; }' \
        {} "${libflags[@]}" "${flags[@]}"
    rm -f "$prefix/lib/lib$name.a"
    emar rcs "$prefix/lib/lib$name.a" "$objdir"/*.o
    rm -rf "$objdir"
}

build_libraries() {
    local sdl mixer ttf ft hb bullet sqlite
    mkdir -p "$prefix/include/SDL2"
    echo "web: building the libraries into $prefix"

    sdl=$(unpack libsdl2)
    cp "$sdl"/include/*.h "$prefix/include/SDL2/"
    compile_lib SDL2 -I"$sdl/include" -- \
        "$sdl"/src/*.c "$sdl"/src/atomic/*.c "$sdl"/src/audio/*.c "$sdl"/src/audio/emscripten/*.c \
        "$sdl"/src/audio/dummy/*.c "$sdl"/src/audio/disk/*.c "$sdl"/src/cpuinfo/*.c \
        "$sdl"/src/dynapi/*.c "$sdl"/src/events/*.c "$sdl"/src/file/*.c \
        "$sdl"/src/filesystem/emscripten/*.c "$sdl"/src/haptic/*.c "$sdl"/src/haptic/dummy/*.c \
        "$sdl"/src/hidapi/*.c "$sdl"/src/joystick/*.c "$sdl"/src/joystick/emscripten/*.c \
        "$sdl"/src/joystick/virtual/*.c "$sdl"/src/loadso/dlopen/*.c "$sdl"/src/locale/*.c \
        "$sdl"/src/locale/emscripten/*.c "$sdl"/src/misc/*.c "$sdl"/src/misc/emscripten/*.c \
        "$sdl"/src/power/*.c "$sdl"/src/power/emscripten/*.c "$sdl"/src/render/*.c \
        "$sdl"/src/render/opengles2/*.c "$sdl"/src/render/software/*.c "$sdl"/src/sensor/*.c \
        "$sdl"/src/sensor/dummy/*.c "$sdl"/src/stdlib/*.c "$sdl"/src/thread/*.c \
        "$sdl"/src/thread/pthread/*.c "$sdl"/src/timer/*.c "$sdl"/src/timer/unix/*.c \
        "$sdl"/src/video/*.c "$sdl"/src/video/emscripten/*.c "$sdl"/src/video/yuv2rgb/*.c

    # The game makes its sounds itself: every codec off.
    mixer=$(unpack libsdl2-mixer)
    cp "$mixer"/include/SDL_mixer.h "$prefix/include/SDL2/"
    compile_lib SDL2_mixer -I"$prefix/include/SDL2" -I"$mixer/include" -I"$mixer/src" -I"$mixer/src/codecs" -- \
        "$mixer"/src/*.c "$mixer"/src/codecs/load_aiff.c "$mixer"/src/codecs/load_voc.c \
        "$mixer"/src/codecs/music_wav.c "$mixer"/src/codecs/mp3utils.c

    ft=$(unpack freetype)
    mkdir -p "$prefix/include/freetype2" "$work/ftconfig"
    cp -r "$ft"/include/* "$prefix/include/freetype2/"
    # Only the modules TrueType and OpenType fonts need.
    cat >"$work/ftconfig/rollmerge-ftmodule.h" <<'EOF'
FT_USE_MODULE( FT_Driver_ClassRec, tt_driver_class )
FT_USE_MODULE( FT_Driver_ClassRec, cff_driver_class )
FT_USE_MODULE( FT_Module_Class, autofit_module_class )
FT_USE_MODULE( FT_Module_Class, pshinter_module_class )
FT_USE_MODULE( FT_Module_Class, sfnt_module_class )
FT_USE_MODULE( FT_Renderer_Class, ft_smooth_renderer_class )
FT_USE_MODULE( FT_Module_Class, psaux_module_class )
FT_USE_MODULE( FT_Module_Class, psnames_module_class )
EOF
    # No zlib: the game's fonts are plain TrueType, never compressed.
    cat >"$work/ftconfig/rollmerge-ftoption.h" <<'EOF'
#include <freetype/config/ftoption.h>
#undef FT_CONFIG_OPTION_USE_ZLIB
EOF
    compile_lib freetype -DFT2_BUILD_LIBRARY -DFT_CONFIG_MODULES_H='"rollmerge-ftmodule.h"' \
        -DFT_CONFIG_OPTIONS_H='"rollmerge-ftoption.h"' -I"$work/ftconfig" \
        -I"$ft/include" -- \
        "$ft"/src/base/{ftsystem,ftinit,ftdebug,ftbase,ftbbox,ftbitmap,ftglyph,ftmm,ftstroke,ftsynth}.c \
        "$ft"/src/{truetype/truetype,cff/cff,autofit/autofit,pshinter/pshinter,sfnt/sfnt,smooth/smooth}.c \
        "$ft"/src/{psaux/psaux,psnames/psnames}.c

    hb=$(unpack harfbuzz)
    mkdir -p "$prefix/include/harfbuzz"
    cp "$hb"/src/hb*.h "$prefix/include/harfbuzz/"
    compile_lib harfbuzz -DHAVE_FREETYPE=1 -I"$prefix/include/freetype2" -fno-exceptions -fno-rtti -- \
        "$hb"/src/harfbuzz.cc

    ttf=$(unpack libsdl2-ttf)
    cp "$ttf"/SDL_ttf.h "$prefix/include/SDL2/"
    compile_lib SDL2_ttf -DTTF_USE_HARFBUZZ=1 -I"$prefix/include/SDL2" -I"$prefix/include/freetype2" \
        -I"$prefix/include/harfbuzz" -- "$ttf"/SDL_ttf.c

    bullet=$(unpack bullet)
    mkdir -p "$prefix/include/bullet"
    (cd "$bullet/src" && find . -name "*.h" -print0 | tar cf - --null -T - | tar xf - -C "$prefix/include/bullet")
    compile_lib bullet -I"$bullet/src" -- \
        $(find "$bullet/src/LinearMath" "$bullet/src/BulletCollision" "$bullet/src/BulletDynamics" -name '*.cpp')

    # SQLite's single-file form is generated by its own makefile (with tclsh) on the host.
    sqlite=$(unpack sqlite3)
    if [ ! -f "$sqlite/sqlite3.c" ]; then
        (cd "$sqlite" && ./configure -q >/dev/null && make -s sqlite3.c >/dev/null)
    fi
    cp "$sqlite"/sqlite3.h "$prefix/include/"
    # Exclusive locking keeps a WAL database's index in memory: the browser has no shared memory
    # files, and one game at a time opens the preferences anyway.
    compile_lib sqlite3 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_THREADSAFE=1 \
        -DSQLITE_DEFAULT_LOCKING_MODE=1 -- "$sqlite/sqlite3.c"

    # Header-only libraries from the host's Debian packages.
    cp -r /usr/include/nlohmann /usr/include/CLI /usr/include/stb "$prefix/include/"
    touch "$prefix/.done"
}
# --- end of libraries -------------------------------------------------------------------------

if [ ! -f "$prefix/.done" ]; then
    rm -rf "$prefix" "$work"
    build_libraries
    rm -rf "$work"
    # Older recipes' builds are of no further use.
    find "$cache" -maxdepth 1 \( -name 'prefix-*' -o -name 'work-*' \) ! -name "*-$recipe" -exec rm -rf {} +
fi
echo "web: libraries ready after $(( $(date +%s) - start )) s"

# --- the game ---------------------------------------------------------------------------------
# ccache behind emcc's clang, with paths taken relative to this checkout so that another clone
# (CI's) finds the same entries.
if command -v ccache >/dev/null 2>&1; then
    export EM_COMPILER_WRAPPER=ccache CCACHE_BASEDIR=$repo
fi
# The desktop build (GCC, warnings as errors) is the gate for warnings; clang's own extra ones are
# shown here but do not stop the browser build.
if [ ! -f "$build/CMakeCache.txt" ]; then
    emcmake cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DROLLMERGE_TESTS=OFF \
        -DROLLMERGE_BENCH=OFF -DROLLMERGE_WERROR=OFF -DROLLMERGE_WEB_PREFIX="$prefix" >/dev/null
fi
cmake -S . -B "$build" -DROLLMERGE_WERROR=OFF -DROLLMERGE_WEB_PREFIX="$prefix" >/dev/null
cmake --build "$build" -j"$jobs" --target rollmerge_site
echo "web: site in $build/site after $(( $(date +%s) - start )) s"
