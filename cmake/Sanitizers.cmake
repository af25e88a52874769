# ZYMORA_SANITIZE=address,undefined or thread builds everything with those sanitizers.
if(ZYMORA_SANITIZE)
  add_compile_options(-fsanitize=${ZYMORA_SANITIZE} -fno-omit-frame-pointer -g)
  add_link_options(-fsanitize=${ZYMORA_SANITIZE})
  if(ZYMORA_SANITIZE MATCHES "undefined")
    add_compile_options(-fno-sanitize-recover=undefined)
  endif()
endif()
