# SPDX-License-Identifier: GPL-3.0-or-later
# ZYMORA_SANITIZE=address,undefined or thread builds everything with those sanitizers.
if(ZYMORA_SANITIZE)
  add_compile_options(-fsanitize=${ZYMORA_SANITIZE} -fno-omit-frame-pointer -g)
  add_link_options(-fsanitize=${ZYMORA_SANITIZE})
  if(ZYMORA_SANITIZE MATCHES "undefined")
    add_compile_options(-fno-sanitize-recover=undefined)
  endif()
  # Every program carries the sanitizers' options and suppressions.
  add_library(zymora_sanitizer_options OBJECT ${CMAKE_CURRENT_LIST_DIR}/SanitizerOptions.cpp)
  link_libraries($<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:zymora_sanitizer_options>)
endif()
