# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows program, cross-built with mingw-w64 (tools/windows.sh): its
# tests under Wine, the folder it is installed as, the portable zip and the
# MSI.

# The tests are one unity object, past the 32,768 sections of a plain COFF
# object ("file too big" from the assembler): the big-object form has room.
target_compile_options(zuvela_tests PRIVATE -Wa,-mbig-obj)

# A window program: no console opens beside it. Its icon, version and
# manifest (per-monitor resolution).
set_target_properties(zuvela PROPERTIES WIN32_EXECUTABLE ON)
set(ZUVELA_ICO ${CMAKE_CURRENT_SOURCE_DIR}/assets/icons/zuvela.ico)
set(ZUVELA_MANIFEST ${CMAKE_CURRENT_SOURCE_DIR}/dist/zuvela.manifest)
configure_file(dist/zuvela.rc.in zuvela.rc @ONLY)
target_sources(zuvela PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/zuvela.rc)
# The resource compiler reads the file as UTF-8 (the description is
# Japanese) and finds the icon and the manifest in their folders.
set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/zuvela.rc PROPERTIES
  COMPILE_OPTIONS "-c;65001;-I;${CMAKE_CURRENT_SOURCE_DIR}/assets/icons;-I;${CMAKE_CURRENT_SOURCE_DIR}/dist"
  OBJECT_DEPENDS "${ZUVELA_ICO};${ZUVELA_MANIFEST}")

# The DLLs the program loads: Qt's, its platform and style plugins, and
# mingw's runtime.
get_target_property(ZUVELA_QT_CORE_DLL Qt6::Core IMPORTED_LOCATION_RELEASE)
get_filename_component(ZUVELA_QT_BIN ${ZUVELA_QT_CORE_DLL} DIRECTORY)
get_filename_component(ZUVELA_QT_PREFIX ${ZUVELA_QT_BIN} DIRECTORY)
set(ZUVELA_MINGW_DLLS "")
foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll} OUTPUT_VARIABLE path
                  OUTPUT_STRIP_TRAILING_WHITESPACE)
  get_filename_component(path ${path} REALPATH)
  list(APPEND ZUVELA_MINGW_DLLS ${path})
endforeach()
set(ZUVELA_WINE_DLL_DIRS ${ZUVELA_QT_BIN})
foreach(path IN LISTS ZUVELA_MINGW_DLLS)
  get_filename_component(folder ${path} DIRECTORY)
  string(APPEND ZUVELA_WINE_DLL_DIRS ":${folder}")
endforeach()

# The tests run under Wine through tests/wine_run.sh, which gives them a
# Wine prefix of the build's own and the Qt variables that Wine itself
# would drop.
set(ZUVELA_WINE_RUN ${CMAKE_CURRENT_SOURCE_DIR}/tests/wine_run.sh)
set(ZUVELA_WINE_PREFIX ${CMAKE_CURRENT_BINARY_DIR}/wineprefix)
set_target_properties(zuvela_tests PROPERTIES CROSSCOMPILING_EMULATOR
  "${ZUVELA_WINE_RUN};${ZUVELA_WINE_PREFIX};${ZUVELA_WINE_DLL_DIRS}")

# The installed program is one folder, as windeployqt would lay it out: the
# program and the DLLs beside it, the plugins in their folders, qt.conf
# telling Qt where its translations are.
install(TARGETS zuvela RUNTIME DESTINATION .)
install(FILES ${ZUVELA_MINGW_DLLS} DESTINATION .)
foreach(module Core Gui Widgets Network PrintSupport)
  install(FILES $<TARGET_FILE:Qt6::${module}> DESTINATION .)
endforeach()
install(FILES $<TARGET_FILE:Qt6::QWindowsIntegrationPlugin> DESTINATION platforms)
# `--results FOLDER --pdf FILE` draws without a window, on any session.
install(FILES $<TARGET_FILE:Qt6::QOffscreenIntegrationPlugin> DESTINATION platforms)
install(FILES $<TARGET_FILE:Qt6::QWindowsVistaStylePlugin> DESTINATION styles)
install(FILES dist/qt.conf DESTINATION .)
# Qt's own Japanese texts (the dialogs, the context menus), from the build
# machine's Qt of the same version; the program's own are built in.
find_file(ZUVELA_QT_JA_QM qtbase_ja.qm PATHS /usr/share/qt6/translations NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
if(NOT ZUVELA_QT_JA_QM)
  message(FATAL_ERROR "Qt's Japanese translations were not found: install the Debian package qt6-translations-l10n")
endif()
install(FILES ${ZUVELA_QT_JA_QM} DESTINATION translations)
install(FILES LICENSE RENAME LICENSE.txt DESTINATION .)
# The fonts the equation pictures are drawn from on every system, and the
# stand-ins for the layout's Windows fonts on a machine without them, from
# the build machine's Debian packages, with their licences
# (platform/programfonts.h).
set(ZUVELA_PROGRAM_FONTS
    /usr/share/fonts/truetype/liberation/LiberationSerif-Regular.ttf
    /usr/share/fonts/truetype/liberation/LiberationSerif-Bold.ttf
    /usr/share/fonts/truetype/liberation/LiberationSerif-Italic.ttf
    /usr/share/fonts/truetype/liberation/LiberationSerif-BoldItalic.ttf
    /usr/share/fonts/opentype/ipafont-gothic/ipag.ttf
    /usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf
    /usr/share/fonts/opentype/ipafont-mincho/ipam.ttf)
foreach(font IN LISTS ZUVELA_PROGRAM_FONTS)
  if(NOT EXISTS ${font})
    message(FATAL_ERROR "${font} is missing: install the Debian packages fonts-liberation, fonts-ipafont-gothic and fonts-ipafont-mincho")
  endif()
endforeach()
install(FILES ${ZUVELA_PROGRAM_FONTS} DESTINATION fonts)
install(FILES /usr/share/doc/fonts-liberation/copyright RENAME LICENSE-Liberation.txt DESTINATION fonts)
install(FILES /usr/share/doc/fonts-ipafont-gothic/copyright RENAME LICENSE-IPAfont.txt DESTINATION fonts)
install(FILES ${ZUVELA_ICO} RENAME course.ico DESTINATION .)
install(FILES examples/fractions.zuvela examples/inverse.zuvela examples/mixed.zuvela examples/negatives.zuvela
              examples/reading.zuvela examples/warmup.zuvela examples/名簿.csv DESTINATION examples)
# The teacher's guides, to read outside the program too (it has them built in).
install(FILES docs/ja/teacher-guide.md DESTINATION docs/ja)
install(FILES docs/en/teacher-guide.md DESTINATION docs/en)

# The installed folder, the MSI and the zip are made by tools/windows.sh
# after the build; these tests read them.
set(ZUVELA_STAGE ${CMAKE_CURRENT_BINARY_DIR}/stage)
set(ZUVELA_MSI ${CMAKE_CURRENT_BINARY_DIR}/zuvela-${PROJECT_VERSION}-x64.msi)
add_test(NAME windows_dlls COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/tests/windows_dlls.sh ${ZUVELA_STAGE} ${ZUVELA_WINE_RUN})
add_test(NAME windows_portable COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/tests/windows_portable.sh
         ${CMAKE_CURRENT_BINARY_DIR}/zuvela-${PROJECT_VERSION}-x64.zip ${ZUVELA_STAGE} ${ZUVELA_WINE_RUN})
zuvela_add_screen_test(windows_msi 900 windows_msi.sh ${ZUVELA_MSI} ${ZUVELA_STAGE} ${ZUVELA_WINE_RUN}
                       ${CMAKE_CURRENT_SOURCE_DIR}/tools/windows-msi.py)
# The Linux program beside it, whose plane the Windows one must match.
set(ZUVELA_LINUX_PROGRAM "" CACHE FILEPATH "The Linux build's zuvela, for the pixel comparison under Wine")
if(ZUVELA_LINUX_PROGRAM)
  zuvela_add_screen_test(wine_window 900 wine_window.sh ${ZUVELA_LINUX_PROGRAM} ${ZUVELA_STAGE} ${ZUVELA_WINE_RUN}
                         ${CMAKE_CURRENT_BINARY_DIR}/xapi-validator)
endif()

# The tests' Qt: the cross-built one, seen from Wine's Z: drive, with the
# build machine's translations of the same version (the cross build has
# none), so that Qt's dialogs speak Japanese in the tests as installed.
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/qt.conf
     "[Paths]\nPrefix = Z:${ZUVELA_QT_PREFIX}\nTranslations = Z:/usr/share/qt6/translations\n")
# The window's and Qt's texts in the Windows user's language: Japanese, or
# English on an English Windows (Wine's language follows its locale).
foreach(locale_expected ja_JP.UTF-8:ja C.UTF-8:en)
  string(REPLACE ":" ";" pair ${locale_expected})
  list(GET pair 0 locale)
  list(GET pair 1 expected)
  add_test(NAME tst_language_${expected}_windows COMMAND zuvela_tests tst_language speaksDesktopLanguage)
  set_tests_properties(tst_language_${expected}_windows PROPERTIES ENVIRONMENT
    "QT_QPA_PLATFORM=offscreen;ZUVELA_WINE_LOCALE=${locale};ZUVELA_EXPECTED_LANGUAGE=${expected}")
endforeach()
