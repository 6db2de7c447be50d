# Runs one scenario in a fresh data directory with seed 1; compares with the golden .out when present.
# RUNNER: the runner's command, its words joined by "|" (node and its options come first on the web).
string(REPLACE "|" ";" RUNNER "${RUNNER}")
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/data)
string(REGEX REPLACE "\\.scn$" ".out" golden ${SCENARIO})
# A first line "# scene: NAME" starts another scene than the game's start-up scene.
file(STRINGS ${SCENARIO} first LIMIT_COUNT 1)
set(scene_args)
if(first MATCHES "^# scene: ([A-Za-z0-9_]+)")
  set(scene_args --scene ${CMAKE_MATCH_1})
endif()
execute_process(COMMAND ${RUNNER} ${scene_args} --data-dir ${WORK}/data --seed 1 --shots ${WORK}/shots ${SCENARIO}
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
file(WRITE ${WORK}/output.txt "${out}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "scenario failed (${rc}):\n${out}\n${err}")
endif()
if(EXISTS ${golden})
  file(READ ${golden} expected)
  if(NOT expected STREQUAL out)
    message(FATAL_ERROR "output differs from ${golden}; see ${WORK}/output.txt\n${out}")
  endif()
endif()
