# brimvale_library(NAME DIR [DEPS ...]): a static library of every .cpp under DIR.
# A folder without sources gives an interface library, so areas can be filled in one at a time.
function(brimvale_library name dir)
    cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp)
    if(sources)
        add_library(${name} STATIC ${sources})
        target_include_directories(${name} PUBLIC ${BRIMVALE_INCLUDE_ROOT})
        target_link_libraries(${name} PUBLIC ${ARG_DEPS})
    else()
        add_library(${name} INTERFACE)
        target_include_directories(${name} INTERFACE ${BRIMVALE_INCLUDE_ROOT})
        target_link_libraries(${name} INTERFACE ${ARG_DEPS})
    endif()
endfunction()

# brimvale_test(FILE LIBS...): one test executable per test source file.
function(brimvale_test file)
    get_filename_component(stem ${file} NAME_WE)
    get_filename_component(folder ${file} DIRECTORY)
    get_filename_component(area ${folder} NAME)
    set(target test_${area}_${stem})
    add_executable(${target} ${file})
    target_link_libraries(${target} PRIVATE ${ARGN} test_support GTest::gmock)
    add_test(NAME ${area}.${stem} COMMAND ${target})
    set(environment "BRIMVALE_DATA_DIR=${CMAKE_SOURCE_DIR}/data;BRIMVALE_SOURCE_DIR=${CMAKE_SOURCE_DIR};BRIMVALE_BINARY_DIR=${CMAKE_BINARY_DIR}")
    if(BRIMVALE_SANITIZE)
        # Mesa keeps its driver's allocations until exit; its leaks are suppressed, ours are not.
        list(APPEND environment
            "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/support/mesa_leaks.supp:print_suppressions=0")
    endif()
    set_tests_properties(${area}.${stem} PROPERTIES ENVIRONMENT "${environment}")
endfunction()
