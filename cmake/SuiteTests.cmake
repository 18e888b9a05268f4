# One ctest entry per test suite instead of one per test: each entry starts its process once and runs
# the suite's tests in it. Under the sanitizers a process takes 0.1-0.3 s to start before its first
# test runs, which, paid per test, was a third of the suite's time on two cores. Instantiations of
# parameterised suites ("Values/Suite") stay one entry per case: they are the long ones, and keeping
# them apart keeps a many-core run short.
#
# Like gtest_discover_tests, the list is read from the built binary after every link, so a new test
# needs no CMake change; `ctest -R <Suite>` picks a suite, a case's own name picks a case.
function(dv_add_suite_tests target)
  cmake_parse_arguments(ARG "" "TIMEOUT" "ENVIRONMENT" ${ARGN})
  set(list_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake")
  set(include_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites_include.cmake")
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND "${CMAKE_COMMAND}"
      -D "EXECUTABLE=$<TARGET_FILE:${target}>"
      -D "OUTPUT=${list_file}"
      -D "TARGET=${target}"
      -D "ENVIRONMENT=${ARG_ENVIRONMENT}"
      -D "TIMEOUT=${ARG_TIMEOUT}"
      -P "${CMAKE_SOURCE_DIR}/cmake/ListSuites.cmake"
    BYPRODUCTS "${list_file}"
    VERBATIM)
  file(WRITE "${include_file}"
    "if(EXISTS \"${list_file}\")\n"
    "  include(\"${list_file}\")\n"
    "else()\n"
    "  add_test(${target}_NOT_BUILT ${target}_NOT_BUILT)\n"
    "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${include_file}")
endfunction()
