# The message catalogues: po/<language>.po compiled by msgfmt into the build's
# locale/<language>/LC_MESSAGES/korvel-tavio.mo, where the Linux program of the build tree
# finds them and which `cmake --install` and the .deb lay out under share/locale; the Windows
# program carries the same .mo files as resources (src/platform/win32/catalogues.rc).
# scripts/catalogues extracts the template and merges it into the catalogues (po/README.md);
# the targets kt_pot and kt_update_po run it.
set(KT_TEXT_DOMAIN korvel-tavio)
file(STRINGS ${PROJECT_SOURCE_DIR}/po/LINGUAS KT_LANGUAGES REGEX "^[^#]")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/po/LINGUAS)
set(KT_LOCALE_BUILD_DIR ${PROJECT_BINARY_DIR}/locale)
find_program(KT_MSGFMT msgfmt REQUIRED)

set(kt_mo_files "")
foreach(language IN LISTS KT_LANGUAGES)
  set(mo ${KT_LOCALE_BUILD_DIR}/${language}/LC_MESSAGES/${KT_TEXT_DOMAIN}.mo)
  add_custom_command(OUTPUT ${mo}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${KT_LOCALE_BUILD_DIR}/${language}/LC_MESSAGES
    COMMAND ${KT_MSGFMT} --check -o ${mo} ${PROJECT_SOURCE_DIR}/po/${language}.po
    DEPENDS ${PROJECT_SOURCE_DIR}/po/${language}.po
    COMMENT "Compiling the ${language} catalogue"
    VERBATIM)
  list(APPEND kt_mo_files ${mo})
endforeach()
add_custom_target(kt_catalogues ALL DEPENDS ${kt_mo_files})

add_custom_target(kt_pot COMMAND ${PROJECT_SOURCE_DIR}/scripts/catalogues pot VERBATIM)
add_custom_target(kt_update_po COMMAND ${PROJECT_SOURCE_DIR}/scripts/catalogues update VERBATIM)

if(NOT WIN32)
  include(GNUInstallDirs)
  foreach(language IN LISTS KT_LANGUAGES)
    install(FILES ${KT_LOCALE_BUILD_DIR}/${language}/LC_MESSAGES/${KT_TEXT_DOMAIN}.mo
      DESTINATION ${CMAKE_INSTALL_LOCALEDIR}/${language}/LC_MESSAGES)
  endforeach()
  # The test command's check of the catalogues against the marked texts.
  if(KT_BUILD_TESTS)
    add_test(NAME unit.catalogues_complete COMMAND ${PROJECT_SOURCE_DIR}/scripts/catalogues check)
    set_tests_properties(unit.catalogues_complete PROPERTIES LABELS unit)
  endif()
endif()
