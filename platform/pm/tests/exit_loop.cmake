# Runs PROGRAM RUNS times; every run must end with status 0 within a few seconds. Stops at the
# first crash or hang.
if(NOT PROGRAM OR NOT RUNS)
  message(FATAL_ERROR "usage: cmake -DPROGRAM=... -DRUNS=... -P exit_loop.cmake")
endif()
set(ENV{QT_QPA_PLATFORM} offscreen)
foreach(run RANGE 1 ${RUNS})
  execute_process(COMMAND "${PROGRAM}" RESULT_VARIABLE status TIMEOUT 10
                  OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT status STREQUAL "0")
    message(FATAL_ERROR "run ${run} of ${RUNS} ended with '${status}':\n${out}")
  endif()
endforeach()
message(STATUS "${RUNS} runs, all ended normally")
