# Renders one manual page as plain text with CR LF line ends, for the Windows package:
#   cmake -DGROFF=... -DPAGE=in.1 -DTEXT=out.txt -P manualtext.cmake
execute_process(COMMAND ${GROFF} -man -Tutf8 -P-cbou ${PAGE} OUTPUT_VARIABLE text RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "groff could not render ${PAGE}")
endif()
string(REPLACE "\n" "\r\n" text "${text}")
file(WRITE ${TEXT} "${text}")
