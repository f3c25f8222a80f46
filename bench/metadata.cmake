find_package(JPEG REQUIRED)
lumivault_benchmark(bench_metadata SOURCES ${CMAKE_CURRENT_LIST_DIR}/metadata.cpp
  ${CMAKE_SOURCE_DIR}/tests/src/metadata/JpegFixture.cpp ${CMAKE_SOURCE_DIR}/tests/src/metadata/MetaDataFixtures.cpp
  DEPS src_metadata JPEG::JPEG)
