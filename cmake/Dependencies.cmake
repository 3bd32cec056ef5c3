find_package(PkgConfig REQUIRED)
pkg_check_modules(Libraries REQUIRED IMPORTED_TARGET
    zlib minizip cairo cairo-ft cairo-svg freetype2 libpng libjpeg libtiff-4>=4.5 libjxr)

# The public headers include cairo's, and cairo-ft.h includes FreeType's, so a host of the library needs these too. The
# installed package names them again for such a host (cmake/Install.cmake).
set(public_modules cairo cairo-ft cairo-pdf freetype2)
pkg_check_modules(ZolvyCairo REQUIRED IMPORTED_TARGET ${public_modules})
