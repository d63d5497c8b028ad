# The program's texts in other languages than English: one Qt Linguist file
# per language, translations/korvel_<language>.ts.
#
# What is translated: the windows' texts (app/, ui/) and the messages of the
# core that reach them (core/). The pages Korvel writes (pages/) and
# korvel-cli (cli/) stay English.
set(KORVEL_LANGUAGES de)
set(KORVEL_TRANSLATED_SOURCES ${PROJECT_SOURCE_DIR}/app ${PROJECT_SOURCE_DIR}/core ${PROJECT_SOURCE_DIR}/ui)
set(KORVEL_LUPDATE_OPTIONS -locations none -no-ui-lines -I ${PROJECT_SOURCE_DIR})
set(KORVEL_TS_FILES "")
foreach(language IN LISTS KORVEL_LANGUAGES)
  list(APPEND KORVEL_TS_FILES ${PROJECT_SOURCE_DIR}/translations/korvel_${language}.ts)
endforeach()

# `cmake --build <dir> --target update_translations` brings the .ts files up
# to date with the sources: new texts come in unfinished, texts no longer
# used go.
add_custom_target(update_translations
  COMMAND Qt6::lupdate ${KORVEL_LUPDATE_OPTIONS} -no-obsolete ${KORVEL_TRANSLATED_SOURCES} -ts ${KORVEL_TS_FILES}
  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
  VERBATIM)

# korvel_add_translations(<target>): lrelease makes a .qm file of each .ts
# file, and the target holds them as the resources :/i18n/korvel_<language>.qm.
function(korvel_add_translations target)
  set(qm_files "")
  foreach(language IN LISTS KORVEL_LANGUAGES)
    set(ts ${PROJECT_SOURCE_DIR}/translations/korvel_${language}.ts)
    set(qm ${CMAKE_CURRENT_BINARY_DIR}/i18n/korvel_${language}.qm)
    add_custom_command(OUTPUT ${qm}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/i18n
      COMMAND Qt6::lrelease -silent ${ts} -qm ${qm}
      DEPENDS ${ts} Qt6::lrelease
      VERBATIM)
    list(APPEND qm_files ${qm})
  endforeach()
  qt_add_resources(${target} korvel_translations PREFIX / BASE ${CMAKE_CURRENT_BINARY_DIR} FILES ${qm_files})
endfunction()
