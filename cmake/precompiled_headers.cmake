# Qt's and GoogleTest's headers are most of what a window's or a test's unit compiles. Each tree
# precompiles the most used of them once for the window code, once for the window tests, and
# once for the tests of the code without Qt (the tests' kinds compiled as the tests are, with
# SORVEL_TEST_COMPILE_OPTIONS); each target names the kind it reuses,
# `sorvel_precompiled_header(TARGET KIND)`:
#   widgets        code that links Qt Widgets (windows, programs, benchmarks, random walks)
#   widget_tests   the tests' own code that links Qt Widgets (and GoogleTest)
#   core_tests     the tests' own code on GoogleTest without Qt
# The compilers accept a precompiled header only when the flags match, which they do within a
# kind; the macros a target defines beyond the header's own (its Qt modules, its test paths) do
# not touch these headers.

option(SORVEL_PRECOMPILED_HEADERS "Precompile the most used Qt and GoogleTest headers" ON)

set(sorvel_precompiled_std
  <algorithm> <array> <cmath> <cstdint> <functional> <memory> <optional> <string>
  <string_view> <vector>)
set(sorvel_precompiled_qt
  <QAction> <QApplication> <QComboBox> <QDialog> <QDir> <QFile> <QFileInfo> <QFrame>
  <QHeaderView> <QLabel> <QLineEdit> <QMenu> <QMenuBar> <QMessageBox> <QObject> <QPainter>
  <QPushButton> <QSettings> <QString> <QStringList> <QTextDocument> <QTimer> <QWidget>
  ${sorvel_precompiled_std})

# A target that compiles nothing but its precompiled header, linking LINK and compiled with
# OPTIONS, for others to reuse.
function(sorvel_precompiled_target name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "LINK;OPTIONS;HEADERS")
  file(WRITE ${CMAKE_BINARY_DIR}/precompiled/${name}.cpp "")
  add_library(${name} OBJECT ${CMAKE_BINARY_DIR}/precompiled/${name}.cpp)
  set_target_properties(${name} PROPERTIES UNITY_BUILD OFF AUTOMOC OFF)
  target_link_libraries(${name} PRIVATE ${arg_LINK})
  target_compile_options(${name} PRIVATE ${arg_OPTIONS})
  target_precompile_headers(${name} PRIVATE ${arg_HEADERS})
endfunction()

if(SORVEL_PRECOMPILED_HEADERS AND SORVEL_BUILD_TESTS)
  sorvel_precompiled_target(sorvel_precompiled_core_tests
    LINK GTest::gtest OPTIONS ${SORVEL_TEST_COMPILE_OPTIONS}
    HEADERS ${sorvel_precompiled_std} <gtest/gtest.h>)
endif()
if(SORVEL_PRECOMPILED_HEADERS AND SORVEL_BUILD_GUI)
  sorvel_precompiled_target(sorvel_precompiled_widgets
    LINK Qt6::Widgets HEADERS ${sorvel_precompiled_qt})
  if(SORVEL_BUILD_TESTS)
    sorvel_precompiled_target(sorvel_precompiled_widget_tests
      LINK Qt6::Widgets GTest::gtest OPTIONS ${SORVEL_TEST_COMPILE_OPTIONS}
      HEADERS ${sorvel_precompiled_qt} <QTemporaryDir> <gtest/gtest.h>)
  endif()
endif()

# `target` reuses the precompiled header of `kind` (none when they are turned off).
function(sorvel_precompiled_header target kind)
  if(TARGET sorvel_precompiled_${kind})
    target_precompile_headers(${target} REUSE_FROM sorvel_precompiled_${kind})
  endif()
endfunction()
