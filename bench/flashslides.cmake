lumivault_benchmark(bench_flashslides SOURCES ${CMAKE_CURRENT_LIST_DIR}/flashslides.cpp
  ${CMAKE_SOURCE_DIR}/tests/src/items/ItemFixtures.cpp
  DEPS src_slideshow src_frame src_model src_settings lumivault_test_folder)
target_compile_definitions(bench_flashslides PRIVATE LUMIVAULT_BENCH_SCRATCH="${CMAKE_BINARY_DIR}/bench-scratch")
