# The hardening Debian 13's dpkg-buildflags applies to packages, for every optimised build:
# checked buffer functions (they need optimisation), stack protector and stack clash protection,
# control-flow protection where the target has it, position-independent code, and a read-only
# relocation table resolved at start-up (relro, bindnow). Builds with sanitizers or the fuzzer
# keep their own instrumentation instead.
include(CheckCXXCompilerFlag)
include(CheckPIESupported)

set(TINTVANE_HARDENED OFF)
if(TINTVANE_SANITIZE OR TINTVANE_FUZZ)
    return()
endif()
if(NOT CMAKE_BUILD_TYPE STREQUAL "Debug")
    # What the package test expects of the binary.
    set(TINTVANE_HARDENED ON)
endif()

set(optimised $<NOT:$<CONFIG:Debug>>)
add_compile_definitions($<${optimised}:_FORTIFY_SOURCE=2>)
foreach(flag -fstack-protector-strong -fstack-clash-protection -fcf-protection)
    string(MAKE_C_IDENTIFIER "tintvane_has${flag}" has_flag)
    check_cxx_compiler_flag(${flag} ${has_flag})
    if(${has_flag})
        add_compile_options($<${optimised}:${flag}>)
    endif()
endforeach()
add_compile_options($<${optimised}:-Wformat> $<${optimised}:-Werror=format-security>)

check_pie_supported(LANGUAGES CXX)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
    add_link_options($<${optimised}:LINKER:-z,relro> $<${optimised}:LINKER:-z,now>)
endif()
