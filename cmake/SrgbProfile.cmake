# PDF/A needs an sRGB profile inside every file. The system's is turned into a list of bytes that the library includes.
find_file(ZOLVY_SRGB_PROFILE sRGB.icc PATHS /usr/share/color/icc NO_DEFAULT_PATH REQUIRED
          DOC "A version 2 sRGB colour profile (Debian: icc-profiles-free)")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${ZOLVY_SRGB_PROFILE})

file(READ ${ZOLVY_SRGB_PROFILE} profile HEX)
string(REGEX REPLACE ".." "'\\\\x\\0'," profile "${profile}")
file(CONFIGURE OUTPUT pdf/writer/SrgbProfile.inc CONTENT "@profile@\n" @ONLY)
