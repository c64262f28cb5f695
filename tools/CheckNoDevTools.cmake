# Fails when the executable BINARY holds a symbol of the development tools (client/devtools):
# a player build must contain none of them. NM is the symbol lister.
execute_process(COMMAND ${NM} -C ${BINARY} OUTPUT_VARIABLE symbols RESULT_VARIABLE status ERROR_QUIET)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "Cannot list the symbols of ${BINARY}")
endif()
string(REGEX MATCHALL "Velmora::(DebugOptions|DebugPanel|FPSDisplay|DebugCommands)[^\n]*" found "${symbols}")
if(found)
  list(GET found 0 first)
  message(FATAL_ERROR "${BINARY} is a player build but holds development tools: ${first}")
endif()
