lumivault_fuzzer(fuzz_items
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/items.cpp ${CMAKE_SOURCE_DIR}/tests/src/items/ItemFixtures.cpp
  DEPS src_output src_slideshow src_model)
