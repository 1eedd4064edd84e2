# Included by ctest (a test include file written by kw_whole_program_tests): lists the test program's cases once per
# build of the program and adds one ctest test per case, which reads its result from the log of a run of many cases:
# the program's whole run (the fixture test KW_RUN_TEST, added by CMake), or with KW_PER_SUITE one run per test suite
# ("<prefix><suite>.suite_run", added here), for programs whose suites need a process each.
# Inputs: KW_EXE, KW_EMULATOR (a list), KW_PREFIX, KW_LOG, KW_RUN_TEST, KW_CASES_FILE, KW_CASE_SCRIPT,
# KW_WHOLE_SCRIPT, KW_WORKDIR, KW_PER_SUITE, KW_UI.
if(NOT EXISTS "${KW_EXE}")
  add_test("${KW_PREFIX}NOT_BUILT" "${KW_PREFIX}NOT_BUILT")
  return()
endif()
if(NOT EXISTS "${KW_CASES_FILE}" OR NOT "${KW_CASES_FILE}" IS_NEWER_THAN "${KW_EXE}"
   OR NOT "${KW_CASES_FILE}" IS_NEWER_THAN "${CMAKE_CURRENT_LIST_FILE}")
  execute_process(COMMAND ${KW_EMULATOR} "${KW_EXE}" --gtest_list_tests WORKING_DIRECTORY "${KW_WORKDIR}"
                  OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE rc TIMEOUT 120)
  set(content "")
  if(NOT rc EQUAL 0)
    # A program that cannot list its cases fails as one test that shows why.
    string(REPLACE "]==]" "" shown "${listing}${errors}")
    string(APPEND content "add_test([==[${KW_PREFIX}LIST_FAILED]==] \"${CMAKE_COMMAND}\" -E echo [==[exit ${rc}: ${shown}]==])\n"
           "set_tests_properties([==[${KW_PREFIX}LIST_FAILED]==] PROPERTIES FAIL_REGULAR_EXPRESSION \"exit\")\n")
  else()
    string(REPLACE "\r" "" listing "${listing}")
    string(REPLACE ";" "\\;" listing "${listing}")
    string(REPLACE "\n" ";" lines "${listing}")
    set(emulator "")
    foreach(part IN LISTS KW_EMULATOR)
      string(APPEND emulator " [==[${part}]==]")
    endforeach()
    set(suite "")
    set(log "${KW_LOG}")
    set(fixture "${KW_RUN_TEST}")
    foreach(line IN LISTS lines)
      # Suites start in column 0 and end with a dot; cases are indented by two spaces. Either may carry a comment
      # ("# GetParam() = ..."), which is not part of the name.
      string(REGEX REPLACE "[ ]*#.*$" "" line "${line}")
      if(line MATCHES "^([^ ].*\\.)$")
        set(suite "${CMAKE_MATCH_1}")
        if(KW_PER_SUITE AND NOT suite MATCHES "^DISABLED_")
          string(MAKE_C_IDENTIFIER "${suite}" id)
          set(log "${KW_LOG}.${id}")
          set(fixture "${KW_PREFIX}${suite}suite_run")
          string(APPEND content
                 "add_test([==[${fixture}]==] bash [==[${KW_WHOLE_SCRIPT}]==] [==[${log}]==]${emulator}"
                 " [==[${KW_EXE}]==] [==[--gtest_filter=${suite}*]==])\n"
                 "set_tests_properties([==[${fixture}]==] PROPERTIES FIXTURES_SETUP [==[${fixture}]==] TIMEOUT 1200"
                 " WORKING_DIRECTORY [==[${KW_WORKDIR}]==])\n")
          if(KW_UI)
            string(APPEND content "set_tests_properties([==[${fixture}]==] PROPERTIES RESOURCE_LOCK desktop)\n")
          endif()
        endif()
      elseif(line MATCHES "^  ([^ ]+)$" AND NOT suite STREQUAL "")
        set(name "${suite}${CMAKE_MATCH_1}")
        if(name MATCHES "(^|\\.|/)DISABLED_")
          continue()
        endif()
        # The case's command to run it alone, should it fail beside the others.
        string(APPEND content
               "add_test([==[${KW_PREFIX}${name}]==] bash [==[${KW_CASE_SCRIPT}]==] [==[${log}]==] [==[${name}]==]"
               "${emulator} [==[${KW_EXE}]==])\n"
               "set_tests_properties([==[${KW_PREFIX}${name}]==] PROPERTIES FIXTURES_REQUIRED [==[${fixture}]==]"
               " SKIP_REGULAR_EXPRESSION [==[\\[  SKIPPED \\]]==] TIMEOUT 300 WORKING_DIRECTORY [==[${KW_WORKDIR}]==])\n")
        if(KW_UI)
          string(APPEND content "set_tests_properties([==[${KW_PREFIX}${name}]==] PROPERTIES RESOURCE_LOCK desktop)\n")
        endif()
      endif()
    endforeach()
  endif()
  file(WRITE "${KW_CASES_FILE}" "${content}")
  if(NOT rc EQUAL 0)
    # A listing that failed (no emulator environment, a program that did not start) is asked again next time rather
    # than standing for the program until it is built again.
    include("${KW_CASES_FILE}")
    file(REMOVE "${KW_CASES_FILE}")
    return()
  endif()
endif()
include("${KW_CASES_FILE}")
