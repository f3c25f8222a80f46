lumivault_fuzzer(fuzz_xml_catalogue SOURCES ${CMAKE_CURRENT_LIST_DIR}/xml_catalogue.cpp DEPS src_model)
