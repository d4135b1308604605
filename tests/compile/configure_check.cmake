# Configures the project where GoogleTest cannot be found: with the tests
# off that is silent, with them on (the default, as in the README's run
# command) it still succeeds and leaves the tests out with a warning that
# says how to get GoogleTest. Either way kav3 can be built.
#
#   cmake -DSOURCE_DIR=<checkout> -DWORK_DIR=<scratch directory> -DGENERATOR=<generator>
#         -P configure_check.cmake

function(check name tests want_warning)
  set(build ${WORK_DIR}/${name})
  file(REMOVE_RECURSE ${build})
  execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${build} -G ${GENERATOR}
                          -DKAV3_BUILD_TESTS=${tests} -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON
                  RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE messages)
  string(FIND "${messages}" "GoogleTest was not found (on Debian: apt-get install libgtest-dev)" warning)
  if(NOT status EQUAL 0)
    message(SEND_ERROR "${name}: configuring without GoogleTest failed:\n${messages}")
  elseif(want_warning AND warning EQUAL -1)
    message(SEND_ERROR "${name}: no warning that the tests are left out:\n${messages}")
  elseif(NOT want_warning AND NOT warning EQUAL -1)
    message(SEND_ERROR "${name}: a warning about GoogleTest although the tests are off")
  else()
    execute_process(COMMAND ${CMAKE_COMMAND} --build ${build} --target help OUTPUT_VARIABLE targets)
    if(NOT targets MATCHES "(^|[ \n])kav3[:\r\n]" OR targets MATCHES "kav3_tests")
      message(SEND_ERROR "${name}: wanted the target kav3 and no test target, got:\n${targets}")
    endif()
  endif()
  file(REMOVE_RECURSE ${build})
endfunction()

check(tests_off OFF FALSE)
check(tests_on ON TRUE)
