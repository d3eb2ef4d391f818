# Run by CPack on the staged files of the .deb: the manual page gzipped the way
# Debian wants it (-9, no name or time stamp), a change log in Debian's format
# pointing to CHANGELOG.md, and the copyright file, the program's licence
# followed by the fonts'.
file(GLOB_RECURSE staged_pages ${CPACK_TEMPORARY_INSTALL_DIRECTORY}/korvanta.1)
file(GLOB_RECURSE staged_logs ${CPACK_TEMPORARY_INSTALL_DIRECTORY}/CHANGELOG.md)
foreach(page ${staged_pages})
    execute_process(COMMAND gzip -9nf ${page} RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "gzip ${page} failed")
    endif()
endforeach()
string(TIMESTAMP release_date "%a, %d %b %Y %H:%M:%S +0000" UTC)
foreach(log ${staged_logs})
    get_filename_component(doc ${log} DIRECTORY)
    file(WRITE ${doc}/changelog "korvanta (${CPACK_PACKAGE_VERSION}) stable; urgency=medium\n\n"
        "  * Release ${CPACK_PACKAGE_VERSION}; the changes are in CHANGELOG.md.\n\n"
        " -- ${CPACK_PACKAGE_CONTACT}  ${release_date}\n")
    execute_process(COMMAND gzip -9nf ${doc}/changelog RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "gzip ${doc}/changelog failed")
    endif()
    file(READ ${doc}/LICENSE program_licence)
    file(READ ${doc}/LICENSE-DejaVu.txt font_licence)
    file(WRITE ${doc}/copyright "Korvanta\n\n${program_licence}\n\nFonts:\n\n${font_licence}")
    file(REMOVE ${doc}/LICENSE ${doc}/LICENSE-DejaVu.txt)
endforeach()
