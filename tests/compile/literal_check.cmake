# Compiles "..."_vi literals on their own and checks what the compiler says:
# a well-formed literal compiles, and a faulty one stops the build with one
# error line that names the faulty code point or byte.
#
#   cmake -DCOMPILER=g++ -DSOURCE_DIR=<checkout> -DGENERATED_DIR=<build>/generated
#         -DWORK_DIR=<scratch directory> -P literal_check.cmake

file(MAKE_DIRECTORY ${WORK_DIR})

# check(<name> <literal as C++ source> <regex of the one error line, or "">)
function(check name literal expected)
  set(source ${WORK_DIR}/${name}.cpp)
  file(WRITE ${source} "#include \"common/text.h\"\nusing namespace kav3;\nconstexpr Text kChecked = ${literal};\nint main() { return static_cast<int>(kChecked.diacritics().size()); }\n")
  execute_process(COMMAND ${COMPILER} -std=c++20 -fsyntax-only -I${SOURCE_DIR} -I${GENERATED_DIR} ${source}
                  RESULT_VARIABLE status ERROR_VARIABLE diagnostics OUTPUT_QUIET)
  string(REGEX MATCHALL "[^\n]*error:[^\n]*" errors "${diagnostics}")
  list(LENGTH errors count)
  if(expected STREQUAL "")
    if(NOT status EQUAL 0)
      message(SEND_ERROR "${name}: does not compile:\n${diagnostics}")
    endif()
  elseif(status EQUAL 0)
    message(SEND_ERROR "${name}: compiles")
  elseif(NOT count EQUAL 1 OR NOT errors MATCHES "${expected}")
    message(SEND_ERROR "${name}: wanted one error line matching '${expected}', got ${count}:\n${diagnostics}")
  endif()
endfunction()

check(well_formed [["Lưu ý: Đường"_vi]] "")
check(euro_sign [["Giá 5 €"_vi]] "8364.*no_ascii_form_for_code_point")
check(latin_letter [["Façade"_vi]] "231.*no_ascii_form_for_code_point")
check(ill_formed [["x\xFF"_vi]] "2.*ill_formed_utf8_at_byte_number")
