# Renders the fonts into OUT and fails unless they equal the committed ones.
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
execute_process(COMMAND ${FONTGEN} ${TYPEFACE} ${OUT} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "fontgen failed: ${result}")
endif()
foreach(name bold.fdt largebold.fdt)
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT}/${name} ${FONTS}/${name}
        RESULT_VARIABLE differs)
    if(differs)
        message(FATAL_ERROR "${name} differs from the committed font; run the target fonts")
    endif()
endforeach()
