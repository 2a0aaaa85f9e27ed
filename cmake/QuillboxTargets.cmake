# Helpers that turn each source folder into one static library and each test folder into one test program.
# Sources are globbed, so adding a file needs no CMake change.

set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)

set(QB_PCH_HEADERS
  <QtCore/QByteArray> <QtCore/QString> <QtCore/QStringList> <QtCore/QList> <QtCore/QHash> <QtCore/QMap>
  <QtCore/QObject> <QtCore/QVariant> <QtCore/QFile> <QtCore/QDir> <QtGui/QColor> <QtGui/QImage>
  <QtGui/QPainter> <vector> <string> <memory> <optional> <functional> <cstdint>)

# One precompiled header serves every library and one every test program: each header is some 200 MB, and a
# copy per target filled the disk of small build machines.
function(qb_add_shared_pch name)
  cmake_parse_arguments(ARG "" "" "HEADERS;DEPS" ${ARGN})
  set(source ${CMAKE_CURRENT_BINARY_DIR}/${name}.cpp)
  if(NOT EXISTS ${source})
    file(WRITE ${source} "// Compiles the shared precompiled header.\n")
  endif()
  add_library(${name} STATIC ${source})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
  target_precompile_headers(${name} PRIVATE ${ARG_HEADERS})
endfunction()

if(NOT QB_FUZZ)
  qb_add_shared_pch(qb_pch HEADERS ${QB_PCH_HEADERS} DEPS Qt6::Core Qt6::Gui Qt6::Widgets)
endif()

# Ninja reruns moc only when a file it already knows changes, so a newly added header with Q_OBJECT would be
# missed until something else changed. When the globbed sources of a target change, its moc step is made to run.
function(qb_rerun_moc_when_sources_change name sources)
  set(list_file ${CMAKE_CURRENT_BINARY_DIR}/${name}_sources.txt)
  string(JOIN "\n" listed ${sources})
  set(previous "")
  if(EXISTS ${list_file})
    file(READ ${list_file} previous)
  endif()
  if(NOT previous STREQUAL listed)
    file(WRITE ${list_file} "${listed}")
    file(REMOVE ${CMAKE_CURRENT_BINARY_DIR}/${name}_autogen/timestamp)
  endif()
endfunction()

# qb_add_library(NAME FOLDER [EXCLUDE subfolder...] [DEPS target...] [WIDGETS])
function(qb_add_library name)
  cmake_parse_arguments(ARG "" "" "EXCLUDE;DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
    ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
  foreach(sub IN LISTS ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/${sub}/")
  endforeach()
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  set(placeholder ${CMAKE_CURRENT_BINARY_DIR}/${name}_library.cpp)
  if(NOT EXISTS ${placeholder})
    file(WRITE ${placeholder} "// Keeps the library non-empty while its folder has no sources yet.\n")
  endif()
  add_library(${name} STATIC ${sources} ${placeholder})
  qb_rerun_moc_when_sources_change(${name} "${sources}")
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  if(QB_FUZZ)
    # Only the libraries a fuzz target links are built.
    set_target_properties(${name} PROPERTIES EXCLUDE_FROM_ALL TRUE)
  else()
    target_precompile_headers(${name} REUSE_FROM qb_pch)
  endif()
  target_compile_options(${name} PRIVATE -Wall -Wextra)
endfunction()

# qb_add_test_folder(NAME [RECURSE] [DEPS target...]): one GoogleTest program of every *.cpp in the folder
# (and, with RECURSE, in its subfolders, which then include the folder's shared helpers by their bare names).
function(qb_add_test_folder name)
  cmake_parse_arguments(ARG "RECURSE" "" "DEPS;LABELS" ${ARGN})
  if(ARG_RECURSE)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  else()
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  endif()
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  qb_rerun_moc_when_sources_change(${name} "${sources}")
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} qb_test_support GTest::gtest GTest::gmock)
  if(ARG_RECURSE)
    target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  target_precompile_headers(${name} REUSE_FROM qb_test_pch)
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" LABELS "${ARG_LABELS}")
endfunction()
