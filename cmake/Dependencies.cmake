find_package(PkgConfig REQUIRED)
pkg_check_modules(Libraries REQUIRED IMPORTED_TARGET
    zlib minizip cairo cairo-ft cairo-svg freetype2 libpng libjpeg libtiff-4>=4.5 libjxr)
