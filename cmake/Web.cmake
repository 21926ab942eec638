# The browser build (emcmake): the libraries come as static archives from ROLLMERGE_WEB_PREFIX
# (built by scripts/web.sh from Debian's sources) under the names the native build's packages give.
# Archives are linked by path: emcc would turn -lSDL2_mixer and the like into its own ports, which
# download from the internet.
set(ROLLMERGE_WEB_PREFIX "" CACHE PATH "Folder with the browser builds of the libraries")
if(NOT EXISTS "${ROLLMERGE_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "ROLLMERGE_WEB_PREFIX must name the libraries scripts/web.sh builds")
endif()
set(web_inc ${ROLLMERGE_WEB_PREFIX}/include)
set(web_lib ${ROLLMERGE_WEB_PREFIX}/lib)

# Threads everywhere: the audio worker, the save writer and the ad events keep their own threads.
add_compile_options(-pthread -fexceptions)
# clang-only warnings the native (GCC) build does not give, too many to read among the others:
# popups whose Show hides the base's other overload, and tuning constants kept for later.
list(APPEND warnings -Wno-overloaded-virtual -Wno-unused-const-variable)
add_link_options(-pthread -fexceptions)

function(web_library name)
  add_library(${name} INTERFACE IMPORTED)
  cmake_parse_arguments(W "" "" "INCLUDES;ARCHIVES" ${ARGN})
  set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${W_INCLUDES}"
                                           INTERFACE_LINK_LIBRARIES "${W_ARCHIVES}")
endfunction()
web_library(PkgConfig::SDL2 INCLUDES ${web_inc}/SDL2 ${web_inc} ARCHIVES ${web_lib}/libSDL2.a)
web_library(PkgConfig::SDL2_MIXER INCLUDES ${web_inc}/SDL2 ARCHIVES ${web_lib}/libSDL2_mixer.a)
web_library(PkgConfig::SDL2_TTF INCLUDES ${web_inc}/SDL2
  ARCHIVES ${web_lib}/libSDL2_ttf.a ${web_lib}/libharfbuzz.a ${web_lib}/libfreetype.a)
web_library(PkgConfig::BULLET INCLUDES ${web_inc}/bullet ARCHIVES ${web_lib}/libbullet.a)
web_library(PkgConfig::GLES)
web_library(PkgConfig::EGL)
web_library(SQLite::SQLite3 INCLUDES ${web_inc} ARCHIVES ${web_lib}/libsqlite3.a)
web_library(Threads::Threads)
web_library(nlohmann_json::nlohmann_json INCLUDES ${web_inc})
web_library(CLI11::CLI11 INCLUDES ${web_inc})
# stb is found under /usr/include/stb natively.
include_directories(SYSTEM ${web_inc}/stb)

# The game data and fonts are packed into one download that arrives before the game starts; the
# font for Chinese, Japanese and Korean (5 MB) is fetched only when such text is first drawn.
set(rollmerge_data_dir /data)
set(web_fonts /usr/share/fonts/truetype)
# Workers are made before the game starts, one per thread it can have at once (image prefetch up
# to four, audio, ad events, save and preference writers): a thread started later would only
# run once the main thread returns to the browser.
set(web_link_options
  -sPTHREAD_POOL_SIZE=8 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728 -sENVIRONMENT=web,worker -sEXIT_RUNTIME=0
  -sFORCE_FILESYSTEM=1 -lidbfs.js
  "-sEXPORTED_RUNTIME_METHODS=['FS']"
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/pre.js"
  "SHELL:--js-library ${CMAKE_SOURCE_DIR}/web/library.js"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/data@/data"
  "SHELL:--preload-file ${web_fonts}/dejavu/DejaVuSans.ttf@${web_fonts}/dejavu/DejaVuSans.ttf"
  "SHELL:--preload-file ${web_fonts}/dejavu/DejaVuSans-Bold.ttf@${web_fonts}/dejavu/DejaVuSans-Bold.ttf")
# Options CMake would merge as duplicates are kept whole with SHELL:.

# Called once the targets exist: link options and the folder of static files.
function(rollmerge_web_site)
  target_link_options(rollmerge PRIVATE ${web_link_options})
  set_target_properties(rollmerge PROPERTIES SUFFIX ".js"
    LINK_DEPENDS "${CMAKE_SOURCE_DIR}/web/pre.js;${CMAKE_SOURCE_DIR}/web/library.js")
  set(site ${CMAKE_BINARY_DIR}/site)
  add_custom_target(rollmerge_site ALL
    COMMAND ${CMAKE_COMMAND} -E make_directory ${site}/fonts
    COMMAND ${CMAKE_COMMAND} -E copy_if_different rollmerge.js rollmerge.wasm rollmerge.data
            rollmerge.worker.js ${site}/
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_SOURCE_DIR}/web/index.html ${site}/
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${web_fonts}/wqy/wqy-microhei.ttc ${site}/fonts/
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
    DEPENDS rollmerge ${CMAKE_SOURCE_DIR}/web/index.html
    COMMENT "Static files of the browser build in ${site}")
endfunction()
