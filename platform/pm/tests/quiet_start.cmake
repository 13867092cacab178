# Starts PROGRAM (with ARG) as in a session that names no runtime directory (su, a bare X
# server, a container): the start prints no warning about it, and the private directory the
# program makes for the toolkit is gone once it has ended.
if(NOT PROGRAM OR NOT SCRATCH)
  message(FATAL_ERROR "usage: cmake -DPROGRAM=... -DSCRATCH=<directory> [-DARG=...] -P quiet_start.cmake")
endif()
file(REMOVE_RECURSE "${SCRATCH}")
file(MAKE_DIRECTORY "${SCRATCH}")
unset(ENV{XDG_RUNTIME_DIR})
set(ENV{TMPDIR} "${SCRATCH}")
set(ENV{QT_QPA_PLATFORM} offscreen)
execute_process(COMMAND "${PROGRAM}" ${ARG} RESULT_VARIABLE status TIMEOUT 30
                OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT status STREQUAL "0")
  message(FATAL_ERROR "the program ended with '${status}':\n${out}")
endif()
if(out MATCHES "XDG_RUNTIME_DIR|QStandardPaths")
  message(FATAL_ERROR "the start warned about the runtime directory:\n${out}")
endif()
file(GLOB left "${SCRATCH}/*")
if(left)
  message(FATAL_ERROR "left in the temporary folder: ${left}")
endif()
