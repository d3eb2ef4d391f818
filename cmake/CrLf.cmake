# Copies IN to OUT with CR LF line ends. FROM and TO, texts separated by "|",
# replace the first FROM by the first TO, and so on.
file(READ ${IN} text)
if(DEFINED FROM)
    string(REPLACE "|" ";" from_list "${FROM}")
    string(REPLACE "|" ";" to_list "${TO}")
    foreach(from to IN ZIP_LISTS from_list to_list)
        string(REPLACE "${from}" "${to}" text "${text}")
    endforeach()
endif()
string(REPLACE "\r\n" "\n" text "${text}")
string(REPLACE "\n" "\r\n" text "${text}")
file(WRITE ${OUT} "${text}")
