# Nearly every file includes the same library headers. Parsing them once takes about a third off a clean build.
# Include this last: it applies to every target defined so far. Sources still include what they use.

function(add_precompiled_headers name)
    file(CONFIGURE OUTPUT ${name}.cpp CONTENT "")
    add_library(${name} OBJECT ${CMAKE_BINARY_DIR}/${name}.cpp)
    target_link_libraries(${name} PRIVATE fmt::fmt glm::glm)
    target_precompile_headers(${name} PRIVATE
        <algorithm> <array> <cmath> <coroutine> <filesystem> <functional> <future> <map> <memory> <optional> <random>
        <span> <string> <variant> <vector> <fmt/core.h>
        <glm/ext/quaternion_common.hpp> <glm/ext/quaternion_float.hpp> <glm/geometric.hpp> <glm/mat4x4.hpp> ${ARGN})
endfunction()

function(use_precompiled_headers folder name)
    get_directory_property(targets DIRECTORY ${folder} BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
        get_target_property(type ${target} TYPE)
        if(type MATCHES "EXECUTABLE|STATIC_LIBRARY")
            target_precompile_headers(${target} REUSE_FROM ${name})
        endif()
    endforeach()
    get_directory_property(children DIRECTORY ${folder} SUBDIRECTORIES)
    foreach(child IN LISTS children)
        use_precompiled_headers(${child} ${name})
    endforeach()
endfunction()

# Clang insists on equal flags, which the libraries' own settings do not give.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_precompiled_headers(game_headers)
    add_precompiled_headers(test_headers <gmock/gmock.h> <gtest/gtest.h>)
    target_link_libraries(test_headers PRIVATE GTest::gmock)
    use_precompiled_headers(src game_headers)
    use_precompiled_headers(tools game_headers)
    use_precompiled_headers(tests test_headers)
endif()
