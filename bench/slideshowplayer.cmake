lumivault_benchmark(bench_slideshowplayer SOURCES ${CMAKE_CURRENT_LIST_DIR}/slideshowplayer.cpp DEPS src_slideshow src_model
  lumivault_test_folder)
