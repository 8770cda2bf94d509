# Records an autopilot drive (-DFRAMES=N frames of it, or with -DLINE=L the
# whole line), plays the recording back in -DREPLAYS fresh processes (1 by
# default) and checks that every one ends in the recorded state (the game's
# fingerprint of every object's pose and the game in progress). Then plays
# the recording cut in half and checks the replay says it ends early and
# fails. Run with -DCITYBUS=<citybus> -DCITY=<city file> -DWORK=<folder>
# [-DDRIVER=careful|human].
if(NOT DRIVER)
  set(DRIVER careful)
endif()
file(MAKE_DIRECTORY "${WORK}")
set(recording "${WORK}/drive.txt")
if(NOT REPLAYS)
  set(REPLAYS 1)
endif()
set(length)
if(FRAMES)
  set(length --frames ${FRAMES})
endif()
if(LINE)
  list(APPEND length --line ${LINE})
endif()
execute_process(
  COMMAND "${CITYBUS}" --headless --autopilot --driver ${DRIVER} --city "${CITY}" --seed 5
          ${length}
          --record "${recording}"
  OUTPUT_VARIABLE recorded RESULT_VARIABLE recorded_rc)
if(NOT recorded_rc EQUAL 0)
  message(FATAL_ERROR "the recorded drive failed (${recorded_rc}):\n${recorded}")
endif()
string(REGEX MATCH "end state: [^\n]*" recorded_end "${recorded}")
foreach(replay RANGE 1 ${REPLAYS})
  execute_process(COMMAND "${CITYBUS}" --headless --replay "${recording}"
                  OUTPUT_VARIABLE replayed RESULT_VARIABLE replayed_rc)
  if(NOT replayed_rc EQUAL 0)
    message(FATAL_ERROR "replay ${replay} failed (${replayed_rc}):\n${replayed}")
  endif()
  string(REGEX MATCH "end state: [^\n]*" replayed_end "${replayed}")
  if(recorded_end STREQUAL "" OR NOT recorded_end STREQUAL replayed_end)
    message(FATAL_ERROR "replay ${replay} ended elsewhere:\n  recorded: ${recorded_end}\n"
                        "  replayed: ${replayed_end}")
  endif()
endforeach()
message(STATUS "replayed ${REPLAYS} times to the same state: ${recorded_end}")

# The same recording cut in half, as a full disc or a broken copy leaves it.
file(READ "${recording}" whole)
string(LENGTH "${whole}" size)
math(EXPR half "${size} / 2")
string(SUBSTRING "${whole}" 0 ${half} cut)
file(WRITE "${WORK}/cut.txt" "${cut}")
execute_process(COMMAND "${CITYBUS}" --headless --replay "${WORK}/cut.txt"
                OUTPUT_VARIABLE cut_out ERROR_VARIABLE cut_err RESULT_VARIABLE cut_rc)
if(NOT cut_rc EQUAL 1 OR NOT cut_err MATCHES "is cut short: it holds [0-9]+ of the [0-9]+ frames")
  message(FATAL_ERROR "the cut recording replayed without saying so (${cut_rc}):\n${cut_err}")
endif()
message(STATUS "the cut recording: ${cut_err}")
