# The resource script src/resources/Korvanta.rc is the one list of embedded files.
# windres compiles it on Windows; on Linux the same list becomes byte arrays that
# the platform layer looks up by type and id.
set(KORVANTA_RC ${CMAKE_SOURCE_DIR}/src/resources/Korvanta.rc)

function(korvanta_resource_files out_var)
    file(STRINGS ${KORVANTA_RC} lines)
    set(files "")
    foreach(line ${lines})
        # Numbered types too (the manifest), which only windres reads.
        if(line MATCHES "^[0-9]+[ \t]+\"?[A-Z_0-9]+\"?[ \t]+\"?([^\"]+)\"?[ \t]*$")
            list(APPEND files ${CMAKE_SOURCE_DIR}/src/resources/${CMAKE_MATCH_1})
        endif()
    endforeach()
    set(${out_var} ${files} PARENT_SCOPE)
endfunction()

function(korvanta_embedded_resources target)
    korvanta_resource_files(files)
    set(out ${CMAKE_BINARY_DIR}/generated/EmbeddedResources.cpp)
    add_custom_command(
        OUTPUT ${out}
        COMMAND ${CMAKE_COMMAND} -DRC=${KORVANTA_RC} -DOUT=${out} -P ${CMAKE_SOURCE_DIR}/cmake/EmbedResources.cmake
        DEPENDS ${KORVANTA_RC} ${files} ${CMAKE_SOURCE_DIR}/cmake/EmbedResources.cmake
        COMMENT "Embedding resources")
    add_library(${target} STATIC ${out})
    target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR}/src)
endfunction()
