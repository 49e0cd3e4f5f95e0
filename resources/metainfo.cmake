# Writes the software-centre description METAINFO_OUT from its template. Software centres only
# fetch screenshots over the web, so the two pictures of resources/screenshots/ are listed only
# when CALCULATOR_SCREENSHOTS_URL says where that folder is published.
# Also runs on its own, given the version and id of the configured build:
# cmake -DPROJECT_VERSION=... -DCALC_APP_ID=... -DCALCULATOR_SCREENSHOTS_URL=... -DMETAINFO_OUT=... -P metainfo.cmake
foreach(input PROJECT_VERSION CALC_APP_ID METAINFO_OUT)
  if(NOT ${input})
    message(FATAL_ERROR "metainfo.cmake needs ${input}")
  endif()
endforeach()

set(SCREENSHOTS "")
if(CALCULATOR_SCREENSHOTS_URL)
  string(REGEX REPLACE "/+$" "" base "${CALCULATOR_SCREENSHOTS_URL}")
  string(CONCAT SCREENSHOTS "\n"
    "  <screenshots>\n"
    "    <screenshot type=\"default\">\n"
    "      <caption>启动时的窗口</caption>\n"
    "      <image>${base}/start.png</image>\n"
    "    </screenshot>\n"
    "    <screenshot>\n"
    "      <caption>求出一个量之后</caption>\n"
    "      <image>${base}/solved.png</image>\n"
    "    </screenshot>\n"
    "  </screenshots>")
endif()
configure_file(${CMAKE_CURRENT_LIST_DIR}/calculator.metainfo.xml.in ${METAINFO_OUT} @ONLY)
