# The element views and their exported functions are generated from the tables in families/.
find_package(Python3 3.10 REQUIRED COMPONENTS Interpreter)

file(GLOB_RECURSE tables CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/markup/families/*)
set(folder ${CMAKE_CURRENT_BINARY_DIR}/markup)
set(header include/zolvy/elements.h)
set(generated Elements.cpp Elements.h Exports.cpp Schema.h ValueTypes.h Visitor.h)
list(TRANSFORM generated PREPEND ${folder}/)

# The header also goes beside the hand-written ones, so that a host needs only one include folder.
add_custom_command(
    OUTPUT ${generated} ${PROJECT_BINARY_DIR}/${header}
    COMMAND Python3::Interpreter ${CMAKE_CURRENT_SOURCE_DIR}/markup/generate.py
            ${folder} ${PROJECT_BINARY_DIR}/${header} ${PROJECT_SOURCE_DIR}/${header}
    DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/markup/generate.py ${tables}
    COMMENT "Generating the element families"
    VERBATIM)
target_sources(zolvy_objects PRIVATE ${generated} ${PROJECT_BINARY_DIR}/${header})
