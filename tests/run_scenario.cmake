# Runs one scenario in a fresh data directory with seed 1; compares with the golden .out when present.
# RUNNER: the runner's command, its words joined by "|" (node and its options come first on the web).
string(REPLACE "|" ";" RUNNER "${RUNNER}")
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/data)
string(REGEX REPLACE "\\.scn$" ".out" golden ${SCENARIO})
# Header lines at the top of the file choose how the run starts:
#   "# scene: NAME"            another scene than the game's start-up scene
#   "# consent: ask|yes|no"    the consent question; unless a scenario asks for it, it counts
#                              as answered yes, so the game's own scenarios start in the game
#   "# ads: local|none"        the local ad services, or ones that never have an ad ready
file(STRINGS ${SCENARIO} head LIMIT_COUNT 5)
set(scene_args)
set(consent yes)
set(ads local)
foreach(line ${head})
  if(line MATCHES "^# scene: ([A-Za-z0-9_]+)")
    set(scene_args --scene ${CMAKE_MATCH_1})
  elseif(line MATCHES "^# consent: (ask|yes|no)$")
    set(consent ${CMAKE_MATCH_1})
  elseif(line MATCHES "^# ads: (local|none)$")
    set(ads ${CMAKE_MATCH_1})
  endif()
endforeach()
execute_process(COMMAND ${RUNNER} ${scene_args} --consent ${consent} --ads ${ads} --data-dir ${WORK}/data --seed 1
                        --shots ${WORK}/shots ${SCENARIO}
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
