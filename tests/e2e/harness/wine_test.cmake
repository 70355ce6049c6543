# Wine tests of the Windows programs: each test is a bash script that sources wine-lib.sh and
# runs programs in a fresh copy of one template prefix. See tests/e2e/README.md.
#
# setup_add_wine_test(<name> SCRIPT <script.sh> [ARGS <args...>] [TIMEOUT <seconds>]
#                     [LABELS <labels...>] [WOW64])
#   ARGS may hold generator expressions, e.g. $<TARGET_FILE:sysquery>.
#   WOW64 (32-bit build only): the test's prefix is a 64-bit Windows, in which the 32-bit
#   programs run as they do on 64-bit Windows.

set(SETUP_WINE_HARNESS ${CMAKE_CURRENT_LIST_DIR})
set(SETUP_WINE_DIR ${PROJECT_BINARY_DIR}/wine)
# The prefix's architecture follows the programs': 64-bit Wine for the x86-64 build.
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
  set(SETUP_WINE_ARCH win64)
  set(SETUP_WINE_PROGRAMS x86-64)
else()
  set(SETUP_WINE_ARCH win32)
  set(SETUP_WINE_PROGRAMS i386)
endif()

# Where this machine runs 32-bit programs only under emulation, every time limit grows by the
# factor that emulation.sh gives (the harness scales its own limits inside the tests alike).
execute_process(
  COMMAND env SETUP_WINE_PROGRAMS=${SETUP_WINE_PROGRAMS} bash ${SETUP_WINE_HARNESS}/emulation.sh
          time-factor
  OUTPUT_VARIABLE SETUP_WINE_TIME_FACTOR
  OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE factor_status)
if(NOT factor_status EQUAL 0 OR NOT SETUP_WINE_TIME_FACTOR MATCHES "^[0-9]+$")
  set(SETUP_WINE_TIME_FACTOR 1)
endif()
if(SETUP_WINE_TIME_FACTOR GREATER 1)
  message(STATUS "Wine tests: 32-bit programs run under emulation, time limits x${SETUP_WINE_TIME_FACTOR}")
endif()

# setup_add_wine_template(<fixture> <dir> <arch>): the template prefix, booted once per test run
# before the first Wine test that needs it.
function(setup_add_wine_template fixture dir arch)
  math(EXPR timeout "300 * ${SETUP_WINE_TIME_FACTOR}")
  add_test(NAME ${fixture} COMMAND bash ${SETUP_WINE_HARNESS}/run-test.sh
                                   ${SETUP_WINE_HARNESS}/make-template.sh ${dir})
  set_tests_properties(${fixture} PROPERTIES FIXTURES_SETUP ${fixture} SKIP_RETURN_CODE 77
    TIMEOUT ${timeout} LABELS wine
    ENVIRONMENT "SETUP_WINE_ARCH=${arch};SETUP_WINE_PROGRAMS=${SETUP_WINE_PROGRAMS}")
endfunction()

setup_add_wine_template(wine_template ${SETUP_WINE_DIR}/template ${SETUP_WINE_ARCH})
if(SETUP_WINE_ARCH STREQUAL win32)
  # 64-bit Windows as the 32-bit programs meet it there (WOW64 tests).
  setup_add_wine_template(wine_template_wow64 ${SETUP_WINE_DIR}/template-wow64 win64)
endif()

function(setup_add_wine_test name)
  cmake_parse_arguments(ARG "WOW64" "SCRIPT;TIMEOUT" "ARGS;LABELS" ${ARGN})
  if(NOT ARG_SCRIPT)
    message(FATAL_ERROR "setup_add_wine_test(${name}): SCRIPT is missing")
  endif()
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 120)
  endif()
  math(EXPR timeout "${ARG_TIMEOUT} * ${SETUP_WINE_TIME_FACTOR}")
  set(fixture wine_template)
  set(template ${SETUP_WINE_DIR}/template)
  set(arch ${SETUP_WINE_ARCH})
  if(ARG_WOW64)
    if(NOT SETUP_WINE_ARCH STREQUAL win32)
      return() # an x86-64 build has no 32-bit program to run on 64-bit Windows
    endif()
    set(fixture wine_template_wow64)
    set(template ${SETUP_WINE_DIR}/template-wow64)
    set(arch win64)
  endif()
  get_filename_component(script ${ARG_SCRIPT} ABSOLUTE)
  add_test(NAME ${name} COMMAND bash ${SETUP_WINE_HARNESS}/run-test.sh ${script} ${ARG_ARGS})
  # The longest tests start first, so that two cores do not end the run with one of them alone:
  # a fresh build has no times of an earlier run, and a test's time limit follows its length.
  set_tests_properties(${name} PROPERTIES
    COST ${ARG_TIMEOUT}
    FIXTURES_REQUIRED ${fixture}
    SKIP_RETURN_CODE 77
    TIMEOUT ${timeout}
    LABELS "wine;${ARG_LABELS}"
    ENVIRONMENT "WINE_TEMPLATE=${template};WINE_TEST_WORK=${SETUP_WINE_DIR}/work/${name};WINE_HARNESS=${SETUP_WINE_HARNESS};SETUP_WINE_ARCH=${arch};SETUP_WINE_PROGRAMS=${SETUP_WINE_PROGRAMS};WINE_EXITCODE_EXE=$<TARGET_FILE:exitcode>")
endfunction()
