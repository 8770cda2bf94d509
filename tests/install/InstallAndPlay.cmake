# cmake -DBUILD=<build tree> -DSCRATCH=<folder> -P InstallAndPlay.cmake
# Installs the build into SCRATCH/prefix, then lets PREFIX/bin/citybus drive
# line 1 of maplewood headless from SCRATCH/play, with nothing pointing it at
# the checkout, and checks from its log that it played the installed content.
file(REMOVE_RECURSE "${SCRATCH}")
set(prefix "${SCRATCH}/prefix")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD}" --prefix "${prefix}"
                OUTPUT_QUIET RESULT_VARIABLE installed)
if(NOT installed EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${installed})")
endif()
foreach(file bin/citybus share/citybus/content/cities/maplewood.json
        share/applications/org.citybus.citybus.desktop
        share/metainfo/org.citybus.citybus.metainfo.xml
        share/icons/hicolor/scalable/apps/citybus.svg share/doc/citybus/LICENSE)
  if(NOT EXISTS "${prefix}/${file}")
    message(FATAL_ERROR "the install has no ${file}")
  endif()
endforeach()

file(MAKE_DIRECTORY "${SCRATCH}/play")
execute_process(COMMAND "${CMAKE_COMMAND}" -E env --unset=CITYBUS_CONTENT_DIR
                        "CITYBUS_DATA_DIR=${SCRATCH}/data" CITYBUS_LOG_LEVEL=error
                        "${prefix}/bin/citybus" --headless --autopilot --city maplewood --line 1
                WORKING_DIRECTORY "${SCRATCH}/play" RESULT_VARIABLE played OUTPUT_VARIABLE out
                ERROR_VARIABLE out)
if(NOT played EQUAL 0)
  message(FATAL_ERROR "the installed game did not finish the line (${played}):\n${out}")
endif()
file(GLOB logs "${SCRATCH}/data/logs/citybus-*.log")
list(LENGTH logs count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "expected the run's one log file, found: ${logs}")
endif()
file(READ "${logs}" log)
string(FIND "${log}" "content from ${prefix}/share/citybus/content" at)
if(at EQUAL -1)
  message(FATAL_ERROR "the installed game did not play its installed content:\n${log}")
endif()
file(REMOVE_RECURSE "${SCRATCH}")
