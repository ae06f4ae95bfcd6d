# The engine's layers, lowest first. A layer may use only itself and those before it.
set(SKORV_LAYERS
    host core platform imaging raster scene sound world landscape columns match vehicles arena ai game laterbuild)

# Layers that belong to one of the two programs only, so that nothing else may build on them.
set(SKORV_PROGRAM_LAYERS columns laterbuild)

function(skorv_find_sources result folder)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.cpp)
    set(${result} ${sources} PARENT_SCOPE)
endfunction()

# Commands, resource classes and message types register themselves from objects that nothing refers to. An archive
# would drop them, so every library here is an object library.
function(skorv_add_library name)
    if(ARGN)
        add_library(${name} OBJECT ${ARGN})
        target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
        if(NOT name STREQUAL host_sdl) # SDL brings options of its own
            target_precompile_headers(${name} REUSE_FROM standard_headers)
        endif()
    else()
        add_library(${name} INTERFACE)
    endif()
endfunction()

# Links `target` with the layer `top` and all the shared layers below it.
function(skorv_link_layers target top)
    if(top STREQUAL vehicles)
        set(top arena) # the two need each other
    endif()
    foreach(layer IN LISTS SKORV_LAYERS)
        if(layer STREQUAL top)
            target_link_libraries(${target} PRIVATE ${layer})
            break()
        elseif(NOT layer IN_LIST SKORV_PROGRAM_LAYERS)
            target_link_libraries(${target} PRIVATE ${layer})
        endif()
    endforeach()
endfunction()
