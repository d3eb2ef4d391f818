# The Windows zip: cmake --build build/win32 --target zip gives
# build/win32/Korvanta-VERSION-win32.zip with Korvanta.exe (without its debug
# sections, which stay in build/win32/Korvanta.debug), README.txt for Windows
# users, LICENSE.txt and the font licence it names (CR LF line ends, for
# Notepad) and the sample Presets.ini.
set(KORVANTA_ZIP ${CMAKE_BINARY_DIR}/Korvanta-${PROJECT_VERSION}-win32.zip)
set(zip_stage ${CMAKE_BINARY_DIR}/zip)
set(zip_files Korvanta.exe README.txt LICENSE.txt LICENSE-DejaVu.txt Presets.ini)
set(crlf ${CMAKE_SOURCE_DIR}/cmake/CrLf.cmake)
add_custom_target(zip
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${zip_stage}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${zip_stage}
    COMMAND ${CMAKE_OBJCOPY} --only-keep-debug $<TARGET_FILE:Korvanta> ${CMAKE_BINARY_DIR}/Korvanta.debug
    COMMAND ${CMAKE_STRIP} --strip-debug -o ${zip_stage}/Korvanta.exe $<TARGET_FILE:Korvanta>
    COMMAND ${CMAKE_COMMAND} -DIN=${CMAKE_SOURCE_DIR}/packaging/README-Windows.txt -DOUT=${zip_stage}/README.txt
            -P ${crlf}
    # In the zip the fonts are inside the program and their licence beside LICENSE.txt.
    COMMAND ${CMAKE_COMMAND} -DIN=${CMAKE_SOURCE_DIR}/LICENSE -DOUT=${zip_stage}/LICENSE.txt
            "-DFROM=fonts in src/resources/fonts/|src/resources/fonts/LICENSE-DejaVu.txt"
            "-DTO=fonts inside Korvanta.exe|LICENSE-DejaVu.txt" -P ${crlf}
    COMMAND ${CMAKE_COMMAND} -DIN=${CMAKE_SOURCE_DIR}/src/resources/fonts/LICENSE-DejaVu.txt
            -DOUT=${zip_stage}/LICENSE-DejaVu.txt -P ${crlf}
    COMMAND ${CMAKE_COMMAND} -DIN=${CMAKE_SOURCE_DIR}/packaging/Presets.ini -DOUT=${zip_stage}/Presets.ini -P ${crlf}
    COMMAND ${CMAKE_COMMAND} -E rm -f ${KORVANTA_ZIP}
    COMMAND ${CMAKE_COMMAND} -E chdir ${zip_stage} ${CMAKE_COMMAND} -E tar cf ${KORVANTA_ZIP} --format=zip ${zip_files}
    DEPENDS Korvanta
    COMMENT "Packing ${KORVANTA_ZIP}"
    VERBATIM)
