# The Windows zip: cmake --build build/win32 --target zip gives
# build/win32/Korvanta-VERSION-win32.zip with Korvanta.exe, README.txt and
# LICENSE.txt (CR LF line ends, for Notepad) and the sample Presets.ini.
set(KORVANTA_ZIP ${CMAKE_BINARY_DIR}/Korvanta-${PROJECT_VERSION}-win32.zip)
set(zip_stage ${CMAKE_BINARY_DIR}/zip)
add_custom_target(zip
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${zip_stage}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${zip_stage}
    COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:Korvanta> ${zip_stage}/Korvanta.exe
    COMMAND ${CMAKE_COMMAND} -DIN=${CMAKE_SOURCE_DIR}/README.md -DOUT=${zip_stage}/README.txt
            -P ${CMAKE_SOURCE_DIR}/cmake/CrLf.cmake
    COMMAND ${CMAKE_COMMAND} -DIN=${CMAKE_SOURCE_DIR}/LICENSE -DOUT=${zip_stage}/LICENSE.txt
            -P ${CMAKE_SOURCE_DIR}/cmake/CrLf.cmake
    COMMAND ${CMAKE_COMMAND} -DIN=${CMAKE_SOURCE_DIR}/packaging/Presets.ini -DOUT=${zip_stage}/Presets.ini
            -P ${CMAKE_SOURCE_DIR}/cmake/CrLf.cmake
    COMMAND ${CMAKE_COMMAND} -E rm -f ${KORVANTA_ZIP}
    COMMAND ${CMAKE_COMMAND} -E chdir ${zip_stage}
            ${CMAKE_COMMAND} -E tar cf ${KORVANTA_ZIP} --format=zip Korvanta.exe README.txt LICENSE.txt Presets.ini
    DEPENDS Korvanta
    COMMENT "Packing ${KORVANTA_ZIP}"
    VERBATIM)
