# The language settings every build of the program shares, the fuzz targets' included: C++20,
# and every real operation rounded exactly once, in the order written.
set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
if(NOT CMAKE_BUILD_TYPE)
  set(CMAKE_BUILD_TYPE RelWithDebInfo)
endif()
add_compile_options(-ffp-contract=off -fno-fast-math)
