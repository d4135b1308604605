# Configures the project where neither ReadStat nor libxlsxwriter can be
# found (CMAKE_IGNORE_PREFIX_PATH hides /usr, where Debian puts them): the
# configuration succeeds and says for each how to get it; and the SPSS,
# Stata and Excel printers compile without their libraries, as they are
# built then.
#
#   cmake -DSOURCE_DIR=<checkout> -DWORK_DIR=<scratch directory> -DGENERATOR=<generator>
#         -DCOMPILER=<C++ compiler> -P table_libraries_check.cmake

file(REMOVE_RECURSE ${WORK_DIR})
execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${WORK_DIR} -G ${GENERATOR} -DKAV3_BUILD_TESTS=OFF
                        -DCMAKE_IGNORE_PREFIX_PATH=/usr
                RESULT_VARIABLE status OUTPUT_VARIABLE messages ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(SEND_ERROR "configuring without ReadStat and libxlsxwriter failed:\n${messages}${errors}")
endif()
foreach(line "readstat not found (on Debian: apt-get install libreadstat-dev): no SPSS and Stata tables"
             "xlsxwriter not found (on Debian: apt-get install libxlsxwriter-dev): no Excel tables")
  string(FIND "${messages}" "${line}" at)
  if(at EQUAL -1)
    message(SEND_ERROR "the configuration does not say: ${line}\n${messages}")
  endif()
endforeach()
foreach(source publisher/table_sav.cpp publisher/table_xlsx.cpp)
  execute_process(COMMAND ${COMPILER} -std=c++20 -fsyntax-only -Wall -Wextra -Werror -I${SOURCE_DIR}
                          ${SOURCE_DIR}/${source}
                  RESULT_VARIABLE status ERROR_VARIABLE errors)
  if(NOT status EQUAL 0)
    message(SEND_ERROR "${source} does not compile without its library:\n${errors}")
  endif()
endforeach()
file(REMOVE_RECURSE ${WORK_DIR})
