lumivault_benchmark(bench_repairsearch SOURCES ${CMAKE_CURRENT_LIST_DIR}/repairsearch.cpp DEPS src_dialogs
  lumivault_test_folder)
