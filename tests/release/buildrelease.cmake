# The release as a sysop makes it: the source tarball of this tree, unpacked, configured and
# built with README's commands for a programs-only build where GoogleTest and Google Benchmark
# cannot be found, installed into a prefix and packaged. Run with cmake -P and
#   -DBINARY_DIR=<this build tree> -DWORK=<empty directory to use> -DGENERATOR=... -DMAKE_PROGRAM=...
#   -DCXX=<compiler> -DWERROR=ON|OFF -DJOBS=<parallel jobs>
# Leaves WORK/source (the tarball), WORK/build, WORK/prefix (the install) and WORK/packages.
cmake_minimum_required(VERSION 3.20)

function(step what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "${what} failed (${code}):\n${out}")
  endif()
endfunction()

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/source ${WORK}/packages)

step("the source tarball" ${CMAKE_CPACK_COMMAND} --config ${BINARY_DIR}/CPackSourceConfig.cmake -B ${WORK}/source)
file(GLOB tarball ${WORK}/source/*.tar.gz)
list(LENGTH tarball count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "expected one source tarball in ${WORK}/source, found: ${tarball}")
endif()
step("unpacking the source tarball" ${CMAKE_COMMAND} -E chdir ${WORK} ${CMAKE_COMMAND} -E tar xzf ${tarball})
get_filename_component(tree ${tarball} NAME)
string(REGEX REPLACE "\\.tar\\.gz$" "" tree ${tree})

step("configuring the programs-only build" ${CMAKE_COMMAND} -S ${WORK}/${tree} -B ${WORK}/build -G ${GENERATOR}
     -DCMAKE_MAKE_PROGRAM=${MAKE_PROGRAM} -DCMAKE_CXX_COMPILER=${CXX} -DCMAKE_BUILD_TYPE=Release
     -DRV_BUILD_TESTS=OFF -DRV_BUILD_BENCH=OFF -DRV_WERROR=${WERROR}
     -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON)
step("building the programs-only build" ${CMAKE_COMMAND} --build ${WORK}/build --parallel ${JOBS})
step("installing the programs-only build" ${CMAKE_COMMAND} --install ${WORK}/build --prefix ${WORK}/prefix)
step("packaging the programs-only build" ${CMAKE_COMMAND} -E chdir ${WORK}/build
     ${CMAKE_CPACK_COMMAND} -B ${WORK}/packages)
