# Extra suites that join a normal build's CTest run, so that one `ctest` runs
# everything and its summary covers everything:
#
#   KORVEL_SANITIZER_BUILD_DIR  a build tree of the same sources configured
#                               with -DKORVEL_SANITIZE=ON. Its Qt Test
#                               executables (tst_*) run as "asan:tst_...",
#                               with the sanitizers' options set and their
#                               time limits tripled.
#   KORVEL_FUZZ_BUILD_DIR       the fuzz targets' build tree (tests/fuzz,
#                               built with clang++). Each target runs for
#   KORVEL_FUZZ_SECONDS         seconds (default 30) as "fuzz:<target>".
#
# Both are empty by default; `bash tools/setup.sh test` sets them.
set(KORVEL_SANITIZER_BUILD_DIR "" CACHE PATH "A KORVEL_SANITIZE=ON build tree whose tests join this one's")
set(KORVEL_FUZZ_BUILD_DIR "" CACHE PATH "The fuzz targets' build tree whose short runs join this build's tests")
set(KORVEL_FUZZ_SECONDS 30 CACHE STRING "Seconds each fuzz target runs as a test")

# What the sanitizers are told in every test run under them. Leaks are
# looked for, except for those the suppressions file lists (allocations
# the desktop libraries make once and keep).
set(KORVEL_SANITIZER_ENVIRONMENT
    "ASAN_OPTIONS=detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1:abort_on_error=0"
    "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/fault/lsan.supp:print_suppressions=0"
    "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")

function(korvel_add_extra_suites)
  if(KORVEL_SANITIZER_BUILD_DIR)
    # The sanitizer build's tests are read from that tree each time ctest
    # runs (its test list can change without this tree being configured).
    set(script "${CMAKE_CURRENT_BINARY_DIR}/sanitizer_suite.cmake")
    file(WRITE "${script}"
      "set(korvel_suite_dir \"${KORVEL_SANITIZER_BUILD_DIR}\")\n"
      "set(korvel_suite_ctest \"${CMAKE_CTEST_COMMAND}\")\n"
      "set(korvel_suite_cmake \"${CMAKE_COMMAND}\")\n"
      "set(korvel_suite_env \"${KORVEL_SANITIZER_ENVIRONMENT}\")\n"
      "include(\"${PROJECT_SOURCE_DIR}/cmake/KorvelSanitizerTests.cmake\")\n")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${script}")
  endif()

  if(KORVEL_FUZZ_BUILD_DIR)
    include(${PROJECT_SOURCE_DIR}/tests/fuzz/targets.cmake)
    math(EXPR fuzz_timeout "${KORVEL_FUZZ_SECONDS} * 2 + 120")
    foreach(target ${korvel_fuzz_targets})
      add_test(NAME fuzz:${target}
               COMMAND bash ${PROJECT_SOURCE_DIR}/tests/fuzz/run.sh --no-build ${KORVEL_FUZZ_SECONDS} ${target})
      set_tests_properties(fuzz:${target} PROPERTIES
        TIMEOUT ${fuzz_timeout}
        LABELS fuzz
        ENVIRONMENT "KORVEL_FUZZ_BUILD=${KORVEL_FUZZ_BUILD_DIR}")
    endforeach()
  endif()
endfunction()
