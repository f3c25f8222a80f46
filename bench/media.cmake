lumivault_benchmark(bench_media SOURCES ${CMAKE_CURRENT_LIST_DIR}/media.cpp DEPS platform_media lumivault_test_clips
  lumivault_test_folder)
