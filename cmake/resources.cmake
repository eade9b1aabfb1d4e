# Turns content/ into the two folders that lie beside the programs. Every file is a build step of its own, so only
# what changed is made again.

set(CONTENT_DIR ${PROJECT_SOURCE_DIR}/content)
set(RESOURCES_DIR ${CMAKE_BINARY_DIR}/resources)
set(DATA_DIR ${CMAKE_BINARY_DIR}/data)

add_custom_target(resources ALL)

function(add_to_resources name)
    string(MAKE_C_IDENTIFIER "resource_${name}" target)
    add_custom_target(${target} DEPENDS ${ARGN})
    add_dependencies(resources ${target})
endfunction()

# add_baker(<name> [libraries...]): a program made of the sources in the current folder.
function(add_baker name)
    file(GLOB sources CONFIGURE_DEPENDS *.cpp)
    add_executable(${name} ${sources})
    target_link_libraries(${name} PRIVATE skarden_core ${ARGN})
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tools)
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bakers)
endfunction()

# bake(<baker> <source> [arguments...]): runs `<baker> <source> <resources folder> [arguments...]`.
function(bake baker source)
    file(RELATIVE_PATH name ${CONTENT_DIR} ${source})
    string(MAKE_C_IDENTIFIER ${name} stamp)
    set(stamp ${CMAKE_BINARY_DIR}/bakers/${stamp}.stamp)
    # An argument that names a content file is an input too.
    set(inputs ${ARGN})
    list(FILTER inputs INCLUDE REGEX "\\.json$")
    add_custom_command(OUTPUT ${stamp}
        COMMAND ${baker} ${source} ${RESOURCES_DIR} ${ARGN}
        COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
        DEPENDS ${baker} ${source} ${inputs}
        COMMENT "Baking ${name}")
    add_to_resources(${name} ${stamp})
endfunction()

# package_files(<destination folder> <files...>): copies files as they are.
function(package_files destination)
    foreach(source IN LISTS ARGN)
        get_filename_component(name ${source} NAME)
        add_custom_command(OUTPUT ${destination}/${name}
            COMMAND ${CMAKE_COMMAND} -E copy ${source} ${destination}/${name}
            DEPENDS ${source}
            COMMENT "Packaging ${name}")
        list(APPEND copies ${destination}/${name})
    endforeach()
    if(copies)
        list(GET copies 0 first)
        file(RELATIVE_PATH name ${CMAKE_BINARY_DIR} ${first})
        add_to_resources(${name} ${copies})
    endif()
endfunction()

# package_folder(<folder of content/> <folder of the resources>)
function(package_folder from to)
    file(GLOB files LIST_DIRECTORIES false CONFIGURE_DEPENDS ${CONTENT_DIR}/${from}/*)
    package_files(${RESOURCES_DIR}/${to} ${files})
endfunction()
