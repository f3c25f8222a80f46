lumivault_fuzzer(fuzz_archive
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/archive.cpp ${CMAKE_SOURCE_DIR}/tests/platform/archive/ArchiveTestClasses.cpp
  DEPS platform_archive)
