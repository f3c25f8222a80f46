lumivault_benchmark(bench_itemadd SOURCES ${CMAKE_CURRENT_LIST_DIR}/itemadd.cpp
  ${CMAKE_SOURCE_DIR}/tests/src/items/ItemFixtures.cpp DEPS src_model)
