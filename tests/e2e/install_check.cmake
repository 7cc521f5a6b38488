# Installs the build into a fresh prefix and checks that the viewer, the command-line tool,
# the shaders, the launcher and the icons are where the desktop and the viewer look for them.
# Run with -DBUILD_DIR=... -DPREFIX=...
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
    RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cmake --install failed: ${result}")
endif()
set(expected
    bin/velmora
    bin/velmora-cli
    share/velmora/resources/shaders/generic_VertexShader.glsl
    share/velmora/resources/shaders/generic_FragmentShader.glsl
    share/velmora/resources/shaders/mesh_tools_VertexShader.glsl
    share/velmora/resources/shaders/mesh_tools_FragmentShader.glsl
    share/applications/velmora.desktop)
foreach(size 16 24 32 48 64 96 128 256)
    list(APPEND expected share/icons/hicolor/${size}x${size}/apps/velmora.png)
endforeach()
foreach(f IN LISTS expected)
    if(NOT EXISTS "${PREFIX}/${f}")
        message(FATAL_ERROR "not installed: ${f}")
    endif()
endforeach()
file(READ "${PREFIX}/share/applications/velmora.desktop" desktop)
foreach(line "Exec=velmora %f" "Icon=velmora" "Type=Application")
    string(FIND "${desktop}" "${line}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "velmora.desktop lacks ${line}")
    endif()
endforeach()
file(REMOVE_RECURSE "${PREFIX}")
