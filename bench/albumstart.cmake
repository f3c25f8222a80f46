# The program's start timed on the X display: it drives the program and the album sample with
# the desktop suite's helpers, so it takes that suite's program paths.
lumivault_benchmark(bench_albumstart SOURCES ${CMAKE_CURRENT_LIST_DIR}/albumstart.cpp
  ${CMAKE_SOURCE_DIR}/tests/desktop/ChildProcess.cpp ${CMAKE_SOURCE_DIR}/tests/desktop/XDisplay.cpp
  ${CMAKE_SOURCE_DIR}/tests/desktop/RunningProgram.cpp ${CMAKE_SOURCE_DIR}/tests/desktop/PhotoAlbum.cpp
  DEPS lumivault_test_folder Qt6::Gui GTest::gtest)
target_include_directories(bench_albumstart PRIVATE ${CMAKE_SOURCE_DIR})
target_compile_definitions(bench_albumstart PRIVATE $<TARGET_PROPERTY:test_desktop,COMPILE_DEFINITIONS>)
add_dependencies(bench_albumstart lumivault desktop_album_sample)
