# Runs "varguna-cli batch" with a file on standard input: the good rows must come out as in the
# expected file, the bad row (line 3) must be reported, and the exit status must be 1.
#   CLI       path of the program
#   INPUT     the CSV fed to standard input
#   EXPECTED  the expected standard output
execute_process(COMMAND ${CLI} batch INPUT_FILE ${INPUT}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
file(READ ${EXPECTED} expected)
if(NOT rc STREQUAL "1")
    message(FATAL_ERROR "exit status ${rc}, expected 1\nstderr: ${err}")
endif()
if(NOT out STREQUAL expected)
    message(FATAL_ERROR "stdout [${out}], expected [${expected}]")
endif()
if(NOT err MATCHES "^varguna-cli batch: line 3: area: \"12a\" is not a number")
    message(FATAL_ERROR "stderr [${err}]")
endif()
