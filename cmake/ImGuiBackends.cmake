# Dear ImGui's SDL2 and OpenGL3 back ends ship as sources with the Debian
# package (libimgui-dev); they are compiled here into a small static library
# that only citybus_platform links. They are not our code: no -Werror, their
# warnings silenced. The OpenGL3 back end loads GL through libepoxy like the
# renderer does, instead of its own bundled loader.
set(CITYBUS_IMGUI_BACKENDS_DIR "/usr/share/doc/libimgui-dev/examples/backends"
    CACHE PATH "Folder holding imgui_impl_sdl.cpp and imgui_impl_opengl3.cpp")
foreach(backend imgui_impl_sdl.cpp imgui_impl_opengl3.cpp)
  if(NOT EXISTS "${CITYBUS_IMGUI_BACKENDS_DIR}/${backend}")
    message(FATAL_ERROR "${CITYBUS_IMGUI_BACKENDS_DIR}/${backend} is missing: "
                        "install libimgui-dev (scripts/install-deps.sh)")
  endif()
endforeach()

add_library(citybus_imgui_backends STATIC
  "${CITYBUS_IMGUI_BACKENDS_DIR}/imgui_impl_sdl.cpp"
  "${CITYBUS_IMGUI_BACKENDS_DIR}/imgui_impl_opengl3.cpp")
target_include_directories(citybus_imgui_backends SYSTEM PUBLIC
  /usr/include/imgui /usr/include/imgui/backends)
target_compile_definitions(citybus_imgui_backends PRIVATE IMGUI_IMPL_OPENGL_LOADER_CUSTOM)
target_compile_options(citybus_imgui_backends PRIVATE -w -include epoxy/gl.h)
target_link_libraries(citybus_imgui_backends PUBLIC PkgConfig::IMGUI PkgConfig::SDL2 PkgConfig::EPOXY)
