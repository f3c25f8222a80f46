find_package(Qt6 REQUIRED COMPONENTS Gui)
lumivault_benchmark(bench_textcache SOURCES ${CMAKE_CURRENT_LIST_DIR}/textcache.cpp DEPS src_controls Qt6::Gui)
