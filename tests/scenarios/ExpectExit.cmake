# Runs PROGRAM with ARGS (separated by |) and checks its exit status and that its output
# matches PATTERN. With ABSENT, the run must leave no file at that path (one left by an earlier
# run is removed first).
string(REPLACE "|" ";" args "${ARGS}")
if(DEFINED ABSENT)
  file(REMOVE "${ABSENT}")
endif()
execute_process(COMMAND ${PROGRAM} ${args} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL STATUS)
  message(FATAL_ERROR "expected exit status ${STATUS}, got ${status}\n${out}\n${err}")
endif()
string(FIND "${out}${err}" "${PATTERN}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "expected the output to hold \"${PATTERN}\"\n${out}\n${err}")
endif()
if(DEFINED ABSENT AND EXISTS "${ABSENT}")
  message(FATAL_ERROR "expected the run to leave no ${ABSENT}\n${out}\n${err}")
endif()
