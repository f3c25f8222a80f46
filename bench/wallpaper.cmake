lumivault_benchmark(bench_wallpaper SOURCES ${CMAKE_CURRENT_LIST_DIR}/wallpaper.cpp DEPS src_actions)
