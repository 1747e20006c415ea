# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows program, cross-built with mingw-w64 (tools/windows.sh): its
# tests under Wine, its folder of DLLs, the portable zip and the MSI.

# The tests run under Wine through tests/wine_run.sh, which gives them a
# Wine prefix of the build's own and the Qt variables that Wine itself
# would drop.
set(ZUVELA_WINE_RUN ${CMAKE_CURRENT_SOURCE_DIR}/tests/wine_run.sh)
# The folders of the DLLs the tests load: Qt's and mingw's runtime.
get_target_property(ZUVELA_QT_CORE_DLL Qt6::Core IMPORTED_LOCATION_RELEASE)
get_filename_component(ZUVELA_QT_BIN ${ZUVELA_QT_CORE_DLL} DIRECTORY)
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libstdc++-6.dll
                OUTPUT_VARIABLE ZUVELA_MINGW_STDCXX OUTPUT_STRIP_TRAILING_WHITESPACE)
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libwinpthread-1.dll
                OUTPUT_VARIABLE ZUVELA_MINGW_PTHREAD OUTPUT_STRIP_TRAILING_WHITESPACE)
get_filename_component(ZUVELA_MINGW_STDCXX_DIR ${ZUVELA_MINGW_STDCXX} DIRECTORY)
get_filename_component(ZUVELA_MINGW_PTHREAD_DIR ${ZUVELA_MINGW_PTHREAD} DIRECTORY)
set(ZUVELA_WINE_DLL_DIRS "${ZUVELA_QT_BIN}:${ZUVELA_MINGW_STDCXX_DIR}:${ZUVELA_MINGW_PTHREAD_DIR}")
set_target_properties(zuvela_tests PROPERTIES CROSSCOMPILING_EMULATOR
  "${ZUVELA_WINE_RUN};${CMAKE_CURRENT_BINARY_DIR}/wineprefix;${ZUVELA_WINE_DLL_DIRS}")
