# Runs a program once and checks its exit code, standard output and standard error.
#   -DPROGRAM=<path> [-DARGS=<arguments>] -DEXPECT_CODE=<n> [-DEXPECT_OUT=<regex>] [-DEXPECT_ERR=<regex>]
# Standard input is empty: a dialog the program shows headless takes its default at once.
separate_arguments(arguments UNIX_COMMAND "${ARGS}")
execute_process(COMMAND "${PROGRAM}" ${arguments} INPUT_FILE /dev/null
  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(report "${PROGRAM} ${ARGS}: exit code ${code}\nstdout: [${out}]\nstderr: [${err}]")
if(NOT code STREQUAL EXPECT_CODE)
  message(FATAL_ERROR "expected exit code ${EXPECT_CODE}\n${report}")
endif()
if(DEFINED EXPECT_OUT AND NOT out MATCHES "${EXPECT_OUT}")
  message(FATAL_ERROR "standard output does not match ${EXPECT_OUT}\n${report}")
endif()
if(DEFINED EXPECT_ERR AND NOT err MATCHES "${EXPECT_ERR}")
  message(FATAL_ERROR "standard error does not match ${EXPECT_ERR}\n${report}")
endif()
message(STATUS "${report}")
