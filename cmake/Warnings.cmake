# SPDX-License-Identifier: GPL-3.0-or-later
# Warnings for every target of the project.
add_compile_options(
  -Wall -Wextra -Wpedantic -Wshadow -Wcast-qual -Wformat=2 -Wundef
  -Wnon-virtual-dtor -Woverloaded-virtual -Wimplicit-fallthrough -Wmissing-declarations
)
if(ZYMORA_WERROR)
  add_compile_options(-Werror)
endif()
