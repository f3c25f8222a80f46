lumivault_benchmark(bench_restore SOURCES ${CMAKE_CURRENT_LIST_DIR}/restore.cpp DEPS src_dialogs lumivault_test_folder)
