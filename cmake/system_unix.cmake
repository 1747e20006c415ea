# SPDX-License-Identifier: GPL-3.0-or-later
# The tests, benchmarks, installation and package of the Linux program.
# The texts of the window and of Qt's dialogs under each desktop language; a
# language the program does not speak falls back to Japanese.
foreach(lang_expected en_US.UTF-8:en ja_JP.UTF-8:ja de_DE.UTF-8:ja)
  string(REPLACE ":" ";" pair ${lang_expected})
  list(GET pair 0 lang)
  list(GET pair 1 expected)
  add_test(NAME tst_language_${expected}_${lang} COMMAND zuvela_tests tst_language speaksDesktopLanguage)
  set_tests_properties(tst_language_${expected}_${lang} PROPERTIES ENVIRONMENT
    "QT_QPA_PLATFORM=offscreen;LANG=${lang};LANGUAGE=;LC_ALL=;LC_MESSAGES=;ZUVELA_EXPECTED_LANGUAGE=${expected}")
endforeach()
# The real-window tests that take the program alone, each its script of the
# same name; the course editor's is driven by the keyboard alone, its file
# checked with --check, its table read over AT-SPI.
foreach(name realwindow realwindow_hidpi realwindow_keyboard realwindow_language realwindow_atspi
        realwindow_course realwindow_record realwindow_summary realwindow_colors realwindow_beep
        realwindow_heldkeys realwindow_orca realwindow_ime realwindow_single realwindow_editor)
  zuvela_add_screen_test(${name} 600 ${name}.sh $<TARGET_FILE:zuvela>)
endforeach()
zuvela_add_screen_test(realwindow_paste 1200 realwindow_paste.sh $<TARGET_FILE:zuvela>)
list(TRANSFORM ZUVELA_TS_FILES PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/ OUTPUT_VARIABLE ZUVELA_TS_PATHS)
add_test(NAME translations COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/tests/translations_test.sh
         $<TARGET_FILE:Qt6::lupdate> ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_BINARY_DIR}/translated_sources.txt
         ${ZUVELA_TS_PATHS})
zuvela_add_screen_test(realwindow_classview 600 realwindow_classview.sh $<TARGET_FILE:zuvela> $<TARGET_FILE:zuvela_tests>)
zuvela_add_screen_test(realwindow_livehandin 600 realwindow_livehandin.sh $<TARGET_FILE:zuvela>)
# A course of lines and curves played to its end, its record through the
# xAPI validator and into the class view.
zuvela_add_screen_test(realwindow_inverse 600 realwindow_inverse.sh $<TARGET_FILE:zuvela> $<TARGET_FILE:zuvela_tests>
                       ${CMAKE_CURRENT_BINARY_DIR}/xapi-validator)
# A course of lines to plot and graphs to read, with a wrong answer, played
# to its end, its record through the xAPI validator and into the class view.
zuvela_add_screen_test(realwindow_reading 600 realwindow_reading.sh $<TARGET_FILE:zuvela> $<TARGET_FILE:zuvela_tests>
                       ${CMAKE_CURRENT_BINARY_DIR}/xapi-validator)
# Every statement of the learning record, as courses played offscreen leave
# them, through Learning Locker's xAPI validator (installed with npm).
add_test(NAME xapi_validation COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/tests/xapi_validate.sh $<TARGET_FILE:zuvela_tests>
         ${CMAKE_CURRENT_BINARY_DIR}/xapi-validator)
# The class table's CSV read back by LibreOffice in headless mode.
add_test(NAME classview_csv COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/tests/classview_csv.sh $<TARGET_FILE:zuvela_tests>)
add_test(NAME commandline COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/tests/commandline_test.sh $<TARGET_FILE:zuvela>
         ${CMAKE_CURRENT_SOURCE_DIR}/examples)
# Every course the teacher's guides write out, through --check.
list(TRANSFORM ZUVELA_GUIDES PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/ OUTPUT_VARIABLE ZUVELA_GUIDE_PATHS)
add_test(NAME guide_courses COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/tests/guide_courses_test.sh $<TARGET_FILE:zuvela>
         ${ZUVELA_GUIDE_PATHS})
foreach(scale 1.5 2 3)
  zuvela_add_screen_test(realwindow_lines_${scale} 600 realwindow_lines.sh $<TARGET_FILE:zuvela> ${scale})
endforeach()
# The course editor's pictures at twice the resolution.
add_test(NAME tst_courseeditor_scale2 COMMAND zuvela_tests tst_courseeditor)
set_tests_properties(tst_courseeditor_scale2 PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_SCALE_FACTOR=2")
add_test(NAME install COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/tests/install_test.sh ${CMAKE_CURRENT_BINARY_DIR}
         ${ZUVELA_APP_ID} ${PROJECT_VERSION})
zuvela_add_screen_test(wayland 600 wayland_test.sh $<TARGET_FILE:zuvela> ${ZUVELA_APP_ID})
# The longest tests start first, also in a fresh build with no measured times.
set_tests_properties(realwindow_paste PROPERTIES COST 100)
set_tests_properties(soak tst_course_scale2 realwindow_ime realwindow_heldkeys realwindow_orca realwindow_keyboard
                     PROPERTIES COST 40)
# The package is made from the normal build only: a sanitized program is not
# one to ship.
if(NOT ZUVELA_SANITIZE)
  add_test(NAME package COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/tests/package_test.sh ${CMAKE_CURRENT_BINARY_DIR}
           ${ZUVELA_APP_ID} ${PROJECT_VERSION})
  set_tests_properties(package PROPERTIES TIMEOUT 900)
endif()

# The benchmarks measure the normal build; the sanitized one is for tests.
# (Defined after the tests, so that Ninja starts the tests' large file first.)
if(NOT ZUVELA_SANITIZE)
  add_executable(bench_repaint bench/bench_repaint.cpp)
  target_link_libraries(bench_repaint PRIVATE zuvela_window)
  # Only Qt and the font choice, none of the program's other libraries: a floor.
  add_executable(bench_emptywindow bench/bench_emptywindow.cpp platform/fonts.cpp platform/fonts_unix.cpp)
  target_link_libraries(bench_emptywindow PRIVATE Qt6::Widgets Fontconfig::Fontconfig)
  target_include_directories(bench_emptywindow PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  add_executable(bench_pointerwindow bench/bench_pointerwindow.cpp platform/fonts.cpp platform/fonts_unix.cpp)
  target_link_libraries(bench_pointerwindow PRIVATE Qt6::Widgets Fontconfig::Fontconfig)
  target_include_directories(bench_pointerwindow PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  find_library(ZUVELA_XCB_LIBRARY xcb)
  if(ZUVELA_XCB_LIBRARY)
    add_executable(bench_firstpaint bench/bench_firstpaint.cpp)
    target_link_libraries(bench_firstpaint PRIVATE ${ZUVELA_XCB_LIBRARY})
  endif()
  add_executable(bench_description bench/bench_description.cpp)
  target_link_libraries(bench_description PRIVATE zuvela_window)
  add_executable(bench_record bench/bench_record.cpp)
  target_link_libraries(bench_record PRIVATE zuvela_record)
  add_executable(bench_notes bench/bench_notes.cpp)
  target_link_libraries(bench_notes PRIVATE zuvela_record)
  add_executable(bench_classview bench/bench_classview.cpp)
  target_link_libraries(bench_classview PRIVATE zuvela_classview)
endif()

# Installation in the usual places of a desktop application; only the program
# itself, no test or benchmark.
include(GNUInstallDirs)
set(ZUVELA_MAINTAINER "zuvela maintainers <zuvela@users.noreply.github.com>" CACHE STRING
    "Maintainer named in the Debian package and its changelog")
install(TARGETS zuvela RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
configure_file(dist/zuvela.desktop.in ${ZUVELA_APP_ID}.desktop @ONLY)
configure_file(dist/zuvela.metainfo.xml.in ${ZUVELA_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${ZUVELA_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# The teacher's entry: the course editor.
configure_file(dist/zuvela-editor.desktop.in ${ZUVELA_APP_ID}.Editor.desktop @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${ZUVELA_APP_ID}.Editor.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# The teachers' entry: the class view, which asks for the folder of records.
configure_file(dist/zuvela-results.desktop.in ${ZUVELA_APP_ID}.Results.desktop @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${ZUVELA_APP_ID}.Results.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${ZUVELA_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# The file type of course files, so that a double click opens them here.
install(FILES dist/zuvela-course.xml RENAME ${ZUVELA_APP_ID}.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
foreach(size IN LISTS ZUVELA_ICON_SIZES)
  install(FILES assets/icons/zuvela-${size}.png RENAME ${ZUVELA_APP_ID}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES assets/icons/zuvela.svg RENAME ${ZUVELA_APP_ID}.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
# Debian wants the copyright, a changelog and the manual page, the latter two
# compressed without a time stamp.
execute_process(COMMAND date -u -R -d ${ZUVELA_RELEASE_DATE} OUTPUT_VARIABLE ZUVELA_RELEASE_DATE_RFC2822
                OUTPUT_STRIP_TRAILING_WHITESPACE)
configure_file(dist/changelog.in changelog @ONLY)
configure_file(dist/zuvela.1 zuvela.1 COPYONLY)
configure_file(dist/zuvela.ja.1 ja/zuvela.1 COPYONLY)
add_custom_command(OUTPUT changelog.gz zuvela.1.gz ja/zuvela.1.gz COMMAND gzip -9nkf changelog zuvela.1 ja/zuvela.1
                   DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/changelog ${CMAKE_CURRENT_BINARY_DIR}/zuvela.1
                           ${CMAKE_CURRENT_BINARY_DIR}/ja/zuvela.1)
add_custom_target(zuvela_docs ALL DEPENDS changelog.gz zuvela.1.gz ja/zuvela.1.gz)
install(FILES dist/copyright ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})
# Course files for teachers to start from.
install(FILES examples/fractions.zuvela examples/inverse.zuvela examples/mixed.zuvela examples/negatives.zuvela
              examples/reading.zuvela examples/warmup.zuvela examples/名簿.csv
        DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples)
# The teacher's guides as files too, beside the examples they speak of.
install(FILES docs/ja/teacher-guide.md DESTINATION ${CMAKE_INSTALL_DOCDIR}/ja)
install(FILES docs/en/teacher-guide.md DESTINATION ${CMAKE_INSTALL_DOCDIR}/en)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/zuvela.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/ja/zuvela.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/ja/man1)

# The Debian package: cpack -G DEB makes zuvela_<version>_<arch>.deb.
set(CPACK_PACKAGE_NAME zuvela)
set(CPACK_PACKAGE_VENDOR "zuvela")
set(CPACK_PACKAGE_CONTACT "${ZUVELA_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "graphs of direct proportion y = ax for school mathematics")
set(CPACK_PACKAGE_DESCRIPTION "A teaching program in Japanese and English for graphs of direct
proportion, y = ax, on a coordinate plane. The student writes a and an
interval of x and lets the computer draw the graph, or clicks points that
should lie on it; a point on the line is marked red and counted. A practice
course of fifteen problems is solved five points at a time.")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${ZUVELA_HOMEPAGE}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Beside the libraries found by dpkg-shlibdeps: the fonts the layout falls back
# to, the beep's sound library (loaded at the first beep, so not among them)
# and sound theme, Qt's X11 platform plugin and Qt's own translations, which
# the dialogs and context menus speak.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libcanberra0, qt6-qpa-plugins, qt6-translations-l10n, fonts-ipafont-gothic, fonts-ipafont-mincho, fonts-liberation, sound-theme-freedesktop")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libcanberra-pulse, qt6-wayland")
include(CPack)
