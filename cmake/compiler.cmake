set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)

# Fused multiply-adds would make the generated data and scripted runs differ from one processor to the next.
add_compile_options(-Wall -Wextra -Wpedantic -Wno-missing-field-initializers -Werror -ffp-contract=off -fno-math-errno)

if(SKORV_SANITIZE)
    set(sanitizers -fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all)
    add_compile_options(${sanitizers} -fno-omit-frame-pointer)
    add_link_options(${sanitizers})
    # The instrumentation makes GCC's flow analysis warn about sound code; the release build keeps these warnings.
    add_compile_options("$<$<CXX_COMPILER_ID:GNU>:-Wno-maybe-uninitialized;-Wno-array-bounds;-Wno-stringop-overflow>")
endif()

# libFuzzer follows the coverage of the whole engine; only the fuzz targets link its main.
if(SKORV_FUZZ)
    add_compile_options(-fsanitize=fuzzer-no-link)
    add_link_options(-fsanitize=fuzzer-no-link)
endif()

find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(PNG REQUIRED)

# Parsing the standard library is a third of a clean build, so it is done once. Targets that are compiled with the same
# options take the result with `target_precompile_headers(... REUSE_FROM name)`.
function(skorv_add_precompiled_headers name)
    file(CONFIGURE OUTPUT ${name}.cpp CONTENT "")
    add_library(${name} OBJECT ${CMAKE_CURRENT_BINARY_DIR}/${name}.cpp)
    target_precompile_headers(${name} PRIVATE
        <algorithm> <array> <cmath> <functional> <memory> <optional> <span> <string> <vector> ${ARGN})
endfunction()

skorv_add_precompiled_headers(standard_headers)
