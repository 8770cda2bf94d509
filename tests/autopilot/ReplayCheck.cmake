# Records a short autopilot drive (into the first stop and out again, with
# traffic), plays the recording back in a fresh process and checks that both
# end in the same state (the game's fingerprint of every object's pose and
# the game in progress). Run with -DCITYBUS=<citybus> -DCITY=<city file>
# -DWORK=<folder> [-DDRIVER=careful|human].
if(NOT DRIVER)
  set(DRIVER careful)
endif()
file(MAKE_DIRECTORY "${WORK}")
set(recording "${WORK}/drive.txt")
execute_process(
  COMMAND "${CITYBUS}" --headless --autopilot --driver ${DRIVER} --city "${CITY}" --seed 5
          --frames 2500
          --record "${recording}"
  OUTPUT_VARIABLE recorded RESULT_VARIABLE recorded_rc)
if(NOT recorded_rc EQUAL 0)
  message(FATAL_ERROR "the recorded drive failed (${recorded_rc}):\n${recorded}")
endif()
execute_process(COMMAND "${CITYBUS}" --headless --replay "${recording}"
                OUTPUT_VARIABLE replayed RESULT_VARIABLE replayed_rc)
if(NOT replayed_rc EQUAL 0)
  message(FATAL_ERROR "the replay failed (${replayed_rc}):\n${replayed}")
endif()
string(REGEX MATCH "end state: [^\n]*" recorded_end "${recorded}")
string(REGEX MATCH "end state: [^\n]*" replayed_end "${replayed}")
if(recorded_end STREQUAL "" OR NOT recorded_end STREQUAL replayed_end)
  message(FATAL_ERROR "the replay ended elsewhere:\n  recorded: ${recorded_end}\n  replayed: ${replayed_end}")
endif()
message(STATUS "replayed to the same state: ${replayed_end}")
