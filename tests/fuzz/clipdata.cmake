find_package(Qt6 REQUIRED COMPONENTS Core Gui)
lumivault_fuzzer(fuzz_clipdata SOURCES ${CMAKE_CURRENT_LIST_DIR}/clipdata.cpp DEPS platform_ole Qt6::Gui)
