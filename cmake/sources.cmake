# Every source file of the build, by target and platform. A new .cpp file
# goes into one of these lists; the check at the end fails the configuration
# when a .cpp file in the source folders is in none.

# The core library: everything but the mains and the tests.
set(KAV3_CORE_SOURCES
  common/format.cpp
  common/text.cpp
  common/utf8.cpp
  content/content.cpp
  content/items.cpp
  content/sheet.cpp
  content/statements.cpp
  interview/commands.cpp
  interview/interview.cpp
  interview/line_reader.cpp
  interview/listing.cpp
  interview/prompt_text.cpp
  interview/usage.cpp
  platform/temporary_names.cpp
  platform/windows_text.cpp
  publisher/codebook.cpp
  publisher/cohort.cpp
  publisher/columns.cpp
  publisher/extract.cpp
  publisher/input.cpp
  publisher/mail_identity.cpp
  publisher/mbox.cpp
  publisher/mime.cpp
  publisher/overview.cpp
  publisher/report_names.cpp
  publisher/results_tool.cpp
  publisher/scores.cpp
  publisher/table_names.cpp
  publisher/table_sav.cpp
  publisher/table_text.cpp
  publisher/table_xlsx.cpp
  report/deliver.cpp
  report/documents.cpp
  report/report.cpp
  report/report_text.cpp
  report/ray_guess.cpp
  report/scoring.cpp
  report/style.cpp
  report/summary.cpp
  savefile/save_store.cpp
  savefile/savefile.cpp
  writer/html_writer.cpp
  writer/text_writer.cpp
  writer/writer.cpp)
set(KAV3_CORE_POSIX_SOURCES
  platform/posix_platform.cpp)
set(KAV3_CORE_WINDOWS_SOURCES
  platform/windows_console.cpp
  platform/windows_platform.cpp)

# Unit tests, in kav3_tests.
set(KAV3_TEST_SOURCES
  common/line_cursor_test.cpp
  common/text_test.cpp
  common/utf8_test.cpp
  content/content_test.cpp
  interview/commands_test.cpp
  interview/interview_test.cpp
  interview/line_reader_test.cpp
  interview/prompt_text_test.cpp
  platform/temporary_names_test.cpp
  platform/windows_text_test.cpp
  publisher/codebook_test.cpp
  publisher/cohort_test.cpp
  publisher/extract_test.cpp
  publisher/input_test.cpp
  publisher/mail_identity_test.cpp
  publisher/mime_test.cpp
  publisher/overview_test.cpp
  publisher/report_names_test.cpp
  publisher/results_tool_test.cpp
  publisher/scores_test.cpp
  publisher/table_names_test.cpp
  report/deliver_test.cpp
  report/documents_test.cpp
  report/report_test.cpp
  report/report_text_test.cpp
  report/ray_guess_test.cpp
  report/scoring_test.cpp
  report/style_test.cpp
  report/summary_test.cpp
  savefile/save_store_test.cpp
  savefile/savefile_test.cpp
  tests/editions_test.cpp
  writer/writer_test.cpp)
set(KAV3_TEST_POSIX_SOURCES
  platform/posix_platform_test.cpp
  publisher/table_formats_test.cpp)
set(KAV3_TEST_WINDOWS_SOURCES
  platform/windows_platform_test.cpp)

# End-to-end tests, in kav3_e2e_tests (POSIX only): the built binaries, and
# outside programs that read what the library writes.
set(KAV3_E2E_TEST_SOURCES
  tests/e2e_backup_test.cpp
  tests/e2e_cohort_test.cpp
  tests/e2e_crash_test.cpp
  tests/e2e_delivery_test.cpp
  tests/e2e_environment_test.cpp
  tests/e2e_formats_test.cpp
  tests/e2e_interview_test.cpp
  tests/e2e_results_test.cpp
  tests/e2e_startup_test.cpp
  tests/e2e_table_readers_test.cpp)

# In-process benchmarks, in kav3_bench. (bench/run.sh compiles the
# baselines, fuzz/run.sh the fuzz targets.)
set(KAV3_BENCH_SOURCES
  bench/interview_bench.cpp
  bench/report_bench.cpp
  bench/results_bench.cpp)

# The mains and the stand-in opener of the Windows tests.
set(KAV3_OTHER_SOURCES
  main.cpp
  results_main.cpp
  platform/stub/open_stub.cpp)

# Fails when a .cpp file in the source folders is in no list above: it would
# be silently left out of the build.
function(kav3_check_source_lists)
  set(folders . bench common content interview platform platform/stub publisher report savefile tests writer)
  set(found)
  foreach(folder IN LISTS folders)
    file(GLOB files CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
    list(APPEND found ${files})
  endforeach()
  set(listed
    ${KAV3_CORE_SOURCES} ${KAV3_CORE_POSIX_SOURCES} ${KAV3_CORE_WINDOWS_SOURCES}
    ${KAV3_TEST_SOURCES} ${KAV3_TEST_POSIX_SOURCES} ${KAV3_TEST_WINDOWS_SOURCES}
    ${KAV3_E2E_TEST_SOURCES} ${KAV3_BENCH_SOURCES} ${KAV3_OTHER_SOURCES})
  set(missing)
  foreach(file IN LISTS found)
    # bench/run.sh compiles the baselines itself.
    if(NOT file IN_LIST listed AND NOT file MATCHES "^bench/baseline_")
      list(APPEND missing ${file})
    endif()
  endforeach()
  if(missing)
    list(JOIN missing " " missing)
    message(FATAL_ERROR "Not in any source list of cmake/sources.cmake: ${missing}")
  endif()
endfunction()
