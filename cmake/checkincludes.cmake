# Fails when a source of a program or a tool includes a header through "../": the project root
# is on no program's include path, so climbing out of the folder is the only way left to reach
# another program's headers. Run as cmake -DROOT=<source dir> -DDIRS=<folders> -P this file.
foreach(dir ${DIRS})
  file(GLOB_RECURSE files ${ROOT}/${dir}/*.h ${ROOT}/${dir}/*.cpp)
  foreach(file ${files})
    file(STRINGS ${file} climbing REGEX "^[ \t]*#[ \t]*include[ \t]*\"\\.\\./")
    if(climbing)
      message(FATAL_ERROR "${file} includes a header outside its folder: ${climbing}")
    endif()
  endforeach()
endforeach()
