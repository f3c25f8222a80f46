# The program's start timed on the X display: it drives the program and the album sample with
# the desktop suite's helpers, so it takes that suite's program paths.
lumivault_benchmark(bench_albumstart SOURCES ${CMAKE_CURRENT_LIST_DIR}/albumstart.cpp
  ${CMAKE_SOURCE_DIR}/tests/desktop/ChildProcess.cpp ${CMAKE_SOURCE_DIR}/tests/desktop/XDisplay.cpp
  ${CMAKE_SOURCE_DIR}/tests/desktop/RunningProgram.cpp ${CMAKE_SOURCE_DIR}/tests/desktop/PhotoAlbum.cpp
  DEPS lumivault_test_folder Qt6::Gui GTest::gtest)
target_include_directories(bench_albumstart PRIVATE ${CMAKE_SOURCE_DIR})
get_source_file_property(program_paths ${CMAKE_SOURCE_DIR}/tests/desktop/RunningProgram.cpp
  DIRECTORY ${CMAKE_SOURCE_DIR}/tests/desktop COMPILE_DEFINITIONS)
set_property(SOURCE ${CMAKE_SOURCE_DIR}/tests/desktop/RunningProgram.cpp APPEND PROPERTY COMPILE_DEFINITIONS ${program_paths})
add_dependencies(bench_albumstart lumivault desktop_album_sample)
