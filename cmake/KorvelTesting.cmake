# korvel_add_test(<name> SOURCES <files...> LIBS <targets...> [GUI] [TIMEOUT <seconds>])
#
# One Qt Test executable per unit, registered with CTest. GUI tests run on the
# offscreen platform so they need no display. Every test has a CTest timeout and
# a Qt Test function timeout, so a dialog nobody answers fails instead of hanging.
function(korvel_add_test name)
  cmake_parse_arguments(T "GUI" "TIMEOUT" "SOURCES;LIBS" ${ARGN})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 120)
  endif()
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE Qt6::Test ${T_LIBS})
  # Helpers the tests share, e.g. #include "support/scripteddialogs.h".
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  add_test(NAME ${name} COMMAND ${name})
  math(EXPR fn_timeout_ms "${T_TIMEOUT} * 1000")
  # English, whatever languages the user's LANGUAGE lists.
  set(env "QTEST_FUNCTION_TIMEOUT=${fn_timeout_ms}" "LC_ALL=C.UTF-8" "LANGUAGE=")
  if(T_GUI)
    list(APPEND env "QT_QPA_PLATFORM=offscreen")
    # The windows read the remembered settings: each test has its own
    # (empty) configuration folder, never the user's.
    list(APPEND env "XDG_CONFIG_HOME=${CMAKE_CURRENT_BINARY_DIR}/${name}-config")
    # Light, whatever the desktop the tests run on says, and no word with
    # its session bus.
    list(APPEND env "KORVEL_COLOR_SCHEME=light")
  endif()
  set_tests_properties(${name} PROPERTIES TIMEOUT ${T_TIMEOUT} ENVIRONMENT "${env}")
endfunction()
