# Runs varguna-cli once and checks its exit status and standard output.
#   CLI          path of the program
#   ARGS         its arguments, separated by "|"
#   EXPECT_RC    expected exit status
#   EXPECT_OUT   expected standard output without the final line break (exact), or
#   EXPECT_MATCH a regular expression the output must match
#   EXPECT_ERR   a regular expression standard error must match (optional)
string(REPLACE "|" ";" args "${ARGS}")
execute_process(COMMAND ${CLI} ${args}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc STREQUAL EXPECT_RC)
    message(FATAL_ERROR "exit status ${rc}, expected ${EXPECT_RC}\nstdout: ${out}\nstderr: ${err}")
endif()
if(DEFINED EXPECT_OUT AND NOT out STREQUAL "${EXPECT_OUT}\n")
    message(FATAL_ERROR "stdout [${out}], expected [${EXPECT_OUT}\\n]")
endif()
if(DEFINED EXPECT_MATCH AND NOT out MATCHES "${EXPECT_MATCH}")
    message(FATAL_ERROR "stdout [${out}] does not match ${EXPECT_MATCH}")
endif()
if(DEFINED EXPECT_ERR AND NOT err MATCHES "${EXPECT_ERR}")
    message(FATAL_ERROR "stderr [${err}] does not match ${EXPECT_ERR}")
endif()
