lumivault_benchmark(bench_usbthumbnails SOURCES ${CMAKE_CURRENT_LIST_DIR}/usbthumbnails.cpp
  ${CMAKE_SOURCE_DIR}/tests/src/items/ItemFixtures.cpp DEPS src_model)
