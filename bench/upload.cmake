lumivault_benchmark(bench_upload SOURCES ${CMAKE_CURRENT_LIST_DIR}/upload.cpp
  DEPS src_actions src_settings lumivault_test_folder lumivault_test_scripted_http)
