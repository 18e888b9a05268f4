# Box2D: the system package by default. With DV_BOX2D_SOURCE set to an unpacked Box2D source tree
# (tools/setup.sh --arm64 puts Debian's, of the installed version, in .deps/box2d) it is compiled here
# instead, with the game's own flags: Debian's ARM64 library is built with fused multiply-adds, which
# moves the rockets and decides trigger overlaps with other roundings than on x86-64. A phone build
# compiles Box2D from source this way too.
set(DV_BOX2D_SOURCE "" CACHE PATH "A Box2D source tree to build with the game's flags (empty: the system package)")
if(DV_BOX2D_SOURCE)
  if(NOT EXISTS ${DV_BOX2D_SOURCE}/include/box2d/box2d.h)
    message(FATAL_ERROR "DV_BOX2D_SOURCE=${DV_BOX2D_SOURCE} holds no Box2D source (tools/setup.sh --arm64 fetches it)")
  endif()
  file(GLOB_RECURSE DV_BOX2D_SOURCES CONFIGURE_DEPENDS ${DV_BOX2D_SOURCE}/src/*.cpp)
  add_library(dv_box2d STATIC ${DV_BOX2D_SOURCES})
  target_include_directories(dv_box2d SYSTEM PUBLIC ${DV_BOX2D_SOURCE}/include)
  target_include_directories(dv_box2d PRIVATE ${DV_BOX2D_SOURCE}/src)
  # Its own code, its own warnings: not ours to fix.
  target_compile_options(dv_box2d PRIVATE -w)
  add_library(box2d::box2d ALIAS dv_box2d)
else()
  find_package(box2d REQUIRED)
endif()
