# Run after a test binary links (see SuiteTests.cmake): reads its test list and writes the ctest
# entries, one per suite, one per case of a parameterised suite.
# In: EXECUTABLE, OUTPUT, TARGET, ENVIRONMENT (a list), TIMEOUT (seconds, may be empty).
execute_process(
  COMMAND "${EXECUTABLE}" --gtest_list_tests
  OUTPUT_VARIABLE listing
  RESULT_VARIABLE status
  TIMEOUT 60)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${EXECUTABLE} --gtest_list_tests failed (${status}):\n${listing}")
endif()

# Bracket arguments: test names and filters may hold characters CMake would read.
set(script "# Written by ListSuites.cmake from ${EXECUTABLE}; do not edit.\n")
set(properties "")
if(ENVIRONMENT)
  # Quoted, so that it stays a list of NAME=VALUE entries.
  string(APPEND properties " ENVIRONMENT \"${ENVIRONMENT}\"")
endif()
if(TIMEOUT)
  string(APPEND properties " TIMEOUT ${TIMEOUT}")
endif()

macro(add_entry name filter)
  string(APPEND script "add_test([==[${name}]==] [==[${EXECUTABLE}]==] [==[--gtest_filter=${filter}]==])\n")
  if(properties)
    string(APPEND script "set_tests_properties([==[${name}]==] PROPERTIES${properties})\n")
  endif()
endmacro()

string(REPLACE "\n" ";" lines "${listing}")
set(suite "")
set(count 0)
foreach(line IN LISTS lines)
  # "Suite.  # TypeParam = ..." and "  Case  # GetParam() = ...": the comment is not part of the name.
  string(REGEX REPLACE " +#.*$" "" line "${line}")
  if(line MATCHES "^([^ ].*)\\.$")
    set(suite "${CMAKE_MATCH_1}")
    if(NOT suite MATCHES "/")
      add_entry("${suite}" "${suite}.*")
    endif()
  elseif(line MATCHES "^  ([^ ]+)$" AND suite)
    math(EXPR count "${count} + 1")
    if(suite MATCHES "/")
      add_entry("${suite}.${CMAKE_MATCH_1}" "${suite}.${CMAKE_MATCH_1}")
    endif()
  endif()
endforeach()
if(count EQUAL 0)
  message(FATAL_ERROR "${EXECUTABLE} lists no tests")
endif()
file(WRITE "${OUTPUT}" "${script}")
