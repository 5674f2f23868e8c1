# Installing and packaging. Linux: `cmake --install` lays out the program and the freedesktop
# files under GNUInstallDirs, and CPack's DEB generator packages the same tree. Windows: the
# zip holds the one static .exe and a short text of how to use it.

# Made by src/ui/panel: the date of the commit that is built.
get_property(KT_RELEASE_DATE GLOBAL PROPERTY KT_RELEASE_DATE)
set(kt_packaging ${PROJECT_SOURCE_DIR}/packaging)
set(kt_generated ${PROJECT_BINARY_DIR}/packaging)

set(CPACK_PACKAGE_VENDOR "Korvel Software")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/packages)
set(CPACK_STRIP_FILES ON)

if(WIN32)
  install(TARGETS KorvelTavio RUNTIME DESTINATION .)
  configure_file(${kt_packaging}/windows/README.txt.in ${kt_generated}/README.txt @ONLY
    NEWLINE_STYLE CRLF)
  install(FILES ${kt_generated}/README.txt DESTINATION .)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_FILE_NAME "KorvelTavio-${PROJECT_VERSION}-win64")
  # The exe and the text at the top of the zip: nothing to find in a folder.
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
  include(CPack)
  return()
endif()

include(GNUInstallDirs)
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(kt_package_name korvel-tavio)
set(KT_PACKAGE_MAINTAINER "Korvel Software <support@tavio.example.com>")

install(TARGETS korvel-tavio RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

configure_file(${kt_packaging}/linux/app.desktop.in ${kt_generated}/${KT_APP_ID}.desktop @ONLY)
install(FILES ${kt_generated}/${KT_APP_ID}.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# The metadata in English as configured, then with the translations of po/metainfo/ merged in
# by msgfmt, which knows the metadata's rules by the file's name.
configure_file(${kt_packaging}/linux/metainfo.xml.in
  ${kt_generated}/untranslated/${KT_APP_ID}.metainfo.xml @ONLY)
file(STRINGS ${PROJECT_SOURCE_DIR}/po/metainfo/LINGUAS kt_metainfo_languages REGEX "^[^#]")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/po/metainfo/LINGUAS)
list(TRANSFORM kt_metainfo_languages PREPEND ${PROJECT_SOURCE_DIR}/po/metainfo/
  OUTPUT_VARIABLE kt_metainfo_catalogues)
list(TRANSFORM kt_metainfo_catalogues APPEND .po)
add_custom_command(OUTPUT ${kt_generated}/${KT_APP_ID}.metainfo.xml
  COMMAND ${KT_MSGFMT} --xml --template=${kt_generated}/untranslated/${KT_APP_ID}.metainfo.xml
          -d ${PROJECT_SOURCE_DIR}/po/metainfo -o ${kt_generated}/${KT_APP_ID}.metainfo.xml
  DEPENDS ${kt_generated}/untranslated/${KT_APP_ID}.metainfo.xml ${kt_metainfo_catalogues}
  COMMENT "Translating the AppStream metadata"
  VERBATIM)
add_custom_target(kt_metainfo ALL DEPENDS ${kt_generated}/${KT_APP_ID}.metainfo.xml)
install(FILES ${kt_generated}/${KT_APP_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The icons rendered from the artwork by assets/render.sh, and the drawing itself.
foreach(size 16 24 32 48 64 128 256)
  install(FILES ${PROJECT_SOURCE_DIR}/assets/icons/${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
    RENAME ${KT_APP_ID}.png)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/assets/svg/appIcon32.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME ${KT_APP_ID}.svg)

# Manual pages and changelogs are installed compressed, without a time stamp in the gzip
# header, so that the package is the same from build to build.
find_program(KT_GZIP gzip REQUIRED)
configure_file(${kt_packaging}/linux/korvel-tavio.1.in ${kt_generated}/korvel-tavio.1 @ONLY)
# The pages in Simplified Chinese, the program's own language, and in Traditional Chinese; man
# finds each for its locales.
set(kt_man_languages zh_CN zh_TW)
foreach(language ${kt_man_languages})
  configure_file(${kt_packaging}/linux/korvel-tavio.${language}.1.in
    ${kt_generated}/korvel-tavio.${language}.1 @ONLY)
endforeach()
execute_process(COMMAND date -u -R -d "${KT_RELEASE_DATE} 12:00"
  OUTPUT_VARIABLE KT_CHANGELOG_DATE OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
configure_file(${kt_packaging}/linux/changelog.in ${kt_generated}/changelog @ONLY)
foreach(page korvel-tavio.1 korvel-tavio.zh_CN.1 korvel-tavio.zh_TW.1 changelog)
  add_custom_command(OUTPUT ${kt_generated}/${page}.gz
    COMMAND ${KT_GZIP} -9 -n -c ${kt_generated}/${page} > ${kt_generated}/${page}.gz
    DEPENDS ${kt_generated}/${page}
    VERBATIM)
endforeach()
add_custom_target(kt_compressed_docs ALL
  DEPENDS ${kt_generated}/korvel-tavio.1.gz ${kt_generated}/korvel-tavio.zh_CN.1.gz
          ${kt_generated}/korvel-tavio.zh_TW.1.gz ${kt_generated}/changelog.gz)
install(FILES ${kt_generated}/korvel-tavio.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
foreach(language ${kt_man_languages})
  install(FILES ${kt_generated}/korvel-tavio.${language}.1.gz
    DESTINATION ${CMAKE_INSTALL_MANDIR}/${language}/man1 RENAME korvel-tavio.1.gz)
endforeach()
install(FILES ${kt_generated}/changelog.gz ${kt_packaging}/linux/copyright
  DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/${kt_package_name})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${kt_package_name})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_CONTACT "${KT_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${PROJECT_HOMEPAGE_URL}")
# The summary comes first, from CPACK_PACKAGE_DESCRIPTION_SUMMARY.
set(CPACK_PACKAGE_DESCRIPTION "It starts at log-on, runs hidden and counts working time. When a work period
runs out it covers the screen with a translucent rest screen and holds the
keyboard until the rest is over; a three-digit wake code, clicked on
pictures, ends a rest early. Alt and \"+\" during work, or starting it again
from the application menu, open its settings panel.")
# The libraries come from the binary; what is only loaded at run time is recommended, so
# that the reminder runs without it and only the media preview of the picture chooser is
# missing: GStreamer's plugins for wave, MIDI and AVI files and a General MIDI sound set.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
  "gstreamer1.0-plugins-base, gstreamer1.0-plugins-good, gstreamer1.0-plugins-bad, gstreamer1.0-x, timgm6mb-soundfont | sf3-soundfont-gm | sf2-soundfont-gm")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The description quotes "+": CPack writes its config with the values as they are unless told
# to escape them, and the quotes would end the string there.
set(CPACK_VERBATIM_VARIABLES ON)
include(CPack)
