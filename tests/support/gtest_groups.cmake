# CTest cases for a GoogleTest program: one case per test suite (one process runs all of its
# tests), or one per test where a program or suite needs a process of its own. A sanitized
# process costs about half a second of start and exit (the leak scan above all) before its
# first test runs, which one process per test paid some nine hundred times.
#
# The cases are listed when CTest starts, from the program's --gtest_list_tests (again only
# when the program is newer than the list), so a new test file or suite needs no edit here.
# Names are <prefix><Suite> ("ui.BagTest"), or <prefix><Suite>.<Test> for a case per test:
# "ctest -R BagTest" selects the group, the program's --gtest_filter one test of it, and a
# failing test is named in the case's output ("[  FAILED  ] BagTest.<Test>").

set(KV_GTEST_GROUPS_SCRIPT ${CMAKE_CURRENT_LIST_FILE})

# kv_add_gtest_groups(<target> PREFIX <text> [EACH_TEST] [EACH_TEST_SUITES <suite>...]
#                     [ENVIRONMENT <NAME=value>...] [PROPERTIES <name> <value>...])
# EACH_TEST gives every test of the program a case of its own; EACH_TEST_SUITES only the tests
# of the suites named. ENVIRONMENT and PROPERTIES apply to every case.
function(kv_add_gtest_groups target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "EACH_TEST" "PREFIX"
                        "EACH_TEST_SUITES;ENVIRONMENT;PROPERTIES")
  set(properties "WORKING_DIRECTORY [==[${CMAKE_CURRENT_BINARY_DIR}]==]")
  if(arg_ENVIRONMENT)
    # One bracket argument keeps the list whole: the property gets every variable.
    string(APPEND properties " ENVIRONMENT [==[${arg_ENVIRONMENT}]==]")
  endif()
  foreach(word ${arg_PROPERTIES})
    string(APPEND properties " [==[${word}]==]")
  endforeach()
  set(each_test_suites "")
  foreach(suite ${arg_EACH_TEST_SUITES})
    string(APPEND each_test_suites " [==[${suite}]==]")
  endforeach()
  set(include_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_groups_include.cmake)
  set(tests_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_groups_tests.cmake)
  file(GENERATE OUTPUT ${include_file} CONTENT
"set(KV_GTEST_PROGRAM [==[$<TARGET_FILE:${target}>]==])
set(KV_GTEST_TESTS_FILE [==[${tests_file}]==])
if(EXISTS \"\${KV_GTEST_PROGRAM}\")
  if(NOT EXISTS \"\${KV_GTEST_TESTS_FILE}\" OR
     NOT \"\${KV_GTEST_TESTS_FILE}\" IS_NEWER_THAN \"\${KV_GTEST_PROGRAM}\" OR
     NOT \"\${KV_GTEST_TESTS_FILE}\" IS_NEWER_THAN \"\${CMAKE_CURRENT_LIST_FILE}\")
    include([==[${KV_GTEST_GROUPS_SCRIPT}]==])
    kv_write_gtest_groups(
      PROGRAM \"\${KV_GTEST_PROGRAM}\"
      OUTPUT \"\${KV_GTEST_TESTS_FILE}\"
      WORKING_DIRECTORY [==[${CMAKE_CURRENT_BINARY_DIR}]==]
      PREFIX [==[${arg_PREFIX}]==]
      EACH_TEST [==[${arg_EACH_TEST}]==]
      EACH_TEST_SUITES${each_test_suites}
      PROPERTIES [=====[${properties}]=====])
  endif()
  include(\"\${KV_GTEST_TESTS_FILE}\")
else()
  add_test([==[${arg_PREFIX}NOT_BUILT]==] [==[${target}_NOT_BUILT]==])
endif()
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
endfunction()

# Run by CTest through the include file above: lists the program's tests and writes the
# add_test and set_tests_properties lines of its cases.
function(kv_write_gtest_groups)
  cmake_parse_arguments(PARSE_ARGV 0 arg ""
                        "PROGRAM;OUTPUT;WORKING_DIRECTORY;PREFIX;EACH_TEST;PROPERTIES"
                        "EACH_TEST_SUITES")
  # A sanitized program of 80 MB can take seconds just to start on a busy machine.
  execute_process(COMMAND ${arg_PROGRAM} --gtest_list_tests
                  WORKING_DIRECTORY ${arg_WORKING_DIRECTORY}
                  TIMEOUT 120
                  OUTPUT_VARIABLE listing
                  ERROR_VARIABLE errors
                  RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${arg_PROGRAM} --gtest_list_tests failed (${result}):\n"
                        "${listing}\n${errors}")
  endif()

  # The listing: "Suite." lines, each followed by its "  Test" lines; a "  # ..." comment may
  # follow either (the type or value of a typed or value-parameterized test).
  # Brackets would hold list items together and semicolons split them: neither is in a name.
  string(REPLACE "[" "" listing "${listing}")
  string(REPLACE "]" "" listing "${listing}")
  string(REPLACE ";" "" listing "${listing}")
  string(REPLACE "\n" ";" lines "${listing}")
  set(script "")
  set(names "")
  set(suite "")
  set(each_test FALSE)
  foreach(line ${lines})
    if(line MATCHES "^([^ #][^ ]*)\\.( +#.*)?$")
      set(suite ${CMAKE_MATCH_1})
      set(each_test ${arg_EACH_TEST})
      list(FIND arg_EACH_TEST_SUITES "${suite}" listed)
      if(listed GREATER -1)
        set(each_test TRUE)
      endif()
      # A whole suite switched off is left out; a test switched off inside a group is
      # reported by GoogleTest and not run.
      if(suite MATCHES "(^|/)DISABLED_")
        set(suite "")
      elseif(NOT each_test)
        set(name "${arg_PREFIX}${suite}")
        string(APPEND script "add_test([==[${name}]==] [==[${arg_PROGRAM}]==] "
                             "[==[--gtest_filter=${suite}.*]==])\n")
        list(APPEND names "[==[${name}]==]")
      endif()
    elseif(each_test AND NOT suite STREQUAL "" AND line MATCHES "^  ([^ #]+)( +#.*)?$")
      set(test ${CMAKE_MATCH_1})
      if(NOT test MATCHES "^DISABLED_")
        set(name "${arg_PREFIX}${suite}.${test}")
        string(APPEND script "add_test([==[${name}]==] [==[${arg_PROGRAM}]==] "
                             "[==[--gtest_filter=${suite}.${test}]==])\n")
        list(APPEND names "[==[${name}]==]")
      endif()
    endif()
  endforeach()
  foreach(name ${names})
    string(APPEND script "set_tests_properties(${name} PROPERTIES ${arg_PROPERTIES})\n")
  endforeach()
  file(WRITE ${arg_OUTPUT} "${script}")
endfunction()
