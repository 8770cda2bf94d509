# Every library comes from Debian packages (scripts/install-deps.sh).
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(CLI11 CONFIG REQUIRED)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
pkg_check_modules(OPENAL REQUIRED IMPORTED_TARGET openal)
pkg_check_modules(PUGIXML REQUIRED IMPORTED_TARGET pugixml)
pkg_check_modules(IMGUI REQUIRED IMPORTED_TARGET imgui)
pkg_check_modules(FONTCONFIG REQUIRED IMPORTED_TARGET fontconfig)
# The radio's music folder: Ogg Vorbis, FLAC and WAV, read in src/platform/audio only.
pkg_check_modules(SNDFILE REQUIRED IMPORTED_TARGET sndfile)
find_package(glm REQUIRED)
# Online services: libcurl for the game's client, cpp-httplib (and OpenSSL's
# hashing) for the `citybus serve` server.
pkg_check_modules(CURL REQUIRED IMPORTED_TARGET libcurl)
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
find_package(OpenSSL REQUIRED)

# Headers every layer may see (maths, JSON).
add_library(citybus_deps_public INTERFACE)
target_link_libraries(citybus_deps_public INTERFACE glm::glm nlohmann_json::nlohmann_json Threads::Threads)
target_compile_definitions(citybus_deps_public INTERFACE
  GLM_FORCE_XYZW_ONLY GLM_ENABLE_EXPERIMENTAL GLM_FORCE_SILENT_WARNINGS)

# Libraries only the platform layer and the app reach.
add_library(citybus_deps_private INTERFACE)
target_link_libraries(citybus_deps_private INTERFACE
  SQLite::SQLite3 CLI11::CLI11 PkgConfig::SDL2 PkgConfig::EPOXY PkgConfig::BULLET
  PkgConfig::OPENAL PkgConfig::PUGIXML PkgConfig::IMGUI PkgConfig::FONTCONFIG PkgConfig::CURL
  PkgConfig::SNDFILE)
target_include_directories(citybus_deps_private SYSTEM INTERFACE
  /usr/include/bullet /usr/include/imgui /usr/include/stb)

# Libraries only the services server reaches.
add_library(citybus_deps_server INTERFACE)
target_link_libraries(citybus_deps_server INTERFACE
  SQLite::SQLite3 PkgConfig::HTTPLIB OpenSSL::Crypto)
