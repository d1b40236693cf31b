# Starts the application without HOME and the XDG folders: it must say what is missing and exit
# with an error, not abort.
# cmake -DAPP=… -P CheckStartWithoutHome.cmake
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env --unset=HOME --unset=XDG_DATA_HOME --unset=XDG_CONFIG_HOME
    QT_QPA_PLATFORM=offscreen ${APP}
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
if(NOT status STREQUAL "1")
  message(FATAL_ERROR "expected exit code 1, got '${status}'\n${out}${err}")
endif()
if(NOT err MATCHES "Quillbrook cannot start: .*HOME")
  message(FATAL_ERROR "no message naming what is missing:\n${err}")
endif()
