# Wine tests of the Windows programs: each test is a bash script that sources wine-lib.sh and
# runs programs in a fresh copy of one template prefix. See tests/e2e/README.md.
#
# setup_add_wine_test(<name> SCRIPT <script.sh> [ARGS <args...>] [TIMEOUT <seconds>]
#                     [LABELS <labels...>])
#   ARGS may hold generator expressions, e.g. $<TARGET_FILE:sysquery>.

set(SETUP_WINE_HARNESS ${CMAKE_CURRENT_LIST_DIR})
set(SETUP_WINE_DIR ${PROJECT_BINARY_DIR}/wine)
set(SETUP_WINE_TEMPLATE ${SETUP_WINE_DIR}/template)
# The prefix's architecture follows the programs': 64-bit Wine for the x86-64 build.
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
  set(SETUP_WINE_ARCH win64)
else()
  set(SETUP_WINE_ARCH win32)
endif()

# The template prefix, booted once per test run before the first Wine test.
add_test(NAME wine_template
         COMMAND bash ${SETUP_WINE_HARNESS}/make-template.sh ${SETUP_WINE_TEMPLATE})
set_tests_properties(wine_template PROPERTIES FIXTURES_SETUP wine_template SKIP_RETURN_CODE 77
                                              TIMEOUT 300 LABELS wine
                                              ENVIRONMENT "SETUP_WINE_ARCH=${SETUP_WINE_ARCH}")

function(setup_add_wine_test name)
  cmake_parse_arguments(ARG "" "SCRIPT;TIMEOUT" "ARGS;LABELS" ${ARGN})
  if(NOT ARG_SCRIPT)
    message(FATAL_ERROR "setup_add_wine_test(${name}): SCRIPT is missing")
  endif()
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 120)
  endif()
  get_filename_component(script ${ARG_SCRIPT} ABSOLUTE)
  add_test(NAME ${name} COMMAND bash ${script} ${ARG_ARGS})
  set_tests_properties(${name} PROPERTIES
    FIXTURES_REQUIRED wine_template
    SKIP_RETURN_CODE 77
    TIMEOUT ${ARG_TIMEOUT}
    LABELS "wine;${ARG_LABELS}"
    ENVIRONMENT "WINE_TEMPLATE=${SETUP_WINE_TEMPLATE};WINE_TEST_WORK=${SETUP_WINE_DIR}/work/${name};WINE_HARNESS=${SETUP_WINE_HARNESS};SETUP_WINE_ARCH=${SETUP_WINE_ARCH};WINE_EXITCODE_EXE=$<TARGET_FILE:exitcode>")
endfunction()
