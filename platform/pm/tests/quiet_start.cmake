# Starts PROGRAM (with ARG) in SCRATCH as in a session that names no runtime directory (su, a
# bare X server, a container): the start prints no warning about it, and the private directory
# the program makes for the toolkit is gone once it has ended. With INTERRUPT=N the program is
# ended by Ctrl+C's signal after N seconds, as from its terminal; with XVFB_RUN=<xvfb-run> it runs
# on an X server of its own, where no automation answers its dialogs in its place.
if(NOT PROGRAM OR NOT SCRATCH)
  message(FATAL_ERROR "usage: cmake -DPROGRAM=... -DSCRATCH=<directory> [-DARG=...] [-DINTERRUPT=seconds] [-DXVFB_RUN=...] -P quiet_start.cmake")
endif()
file(REMOVE_RECURSE "${SCRATCH}")
file(MAKE_DIRECTORY "${SCRATCH}/tmp")
unset(ENV{XDG_RUNTIME_DIR})
set(ENV{TMPDIR} "${SCRATCH}/tmp")
set(ENV{QT_QPA_PLATFORM} offscreen)
set(command "${PROGRAM}" ${ARG})
set(expected 0)
if(INTERRUPT)
  set(command timeout -s INT ${INTERRUPT} ${command})
  set(expected 124)  # timeout's own status: the program was still running and was ended
endif()
if(XVFB_RUN)
  set(ENV{QT_QPA_PLATFORM} xcb)
  set(command "${XVFB_RUN}" -a -s "-screen 0 1280x1024x24" ${command})
endif()
execute_process(COMMAND ${command} WORKING_DIRECTORY "${SCRATCH}" RESULT_VARIABLE status
                TIMEOUT 60 OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT status STREQUAL "${expected}")
  message(FATAL_ERROR "the program ended with '${status}':\n${out}")
endif()
if(out MATCHES "XDG_RUNTIME_DIR|QStandardPaths")
  message(FATAL_ERROR "the start warned about the runtime directory:\n${out}")
endif()
file(GLOB left "${SCRATCH}/tmp/*")
if(left)
  message(FATAL_ERROR "left in the temporary folder: ${left}")
endif()
