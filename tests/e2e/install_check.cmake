# Installs the build into a fresh prefix and checks that the viewer, the command-line tool,
# the shaders, the launcher, the icons, the MIME types and the Python package are where the
# desktop, the viewer and /usr/bin/python3 look for them; then once more for the prefix /usr
# (below DESTDIR), where Debian's python3 reads packages from another folder.
# Run with -DBUILD_DIR=... -DPREFIX=... [-DPYTHON_VERSION=3.X when the module is built]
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
    share/applications/velmora.desktop
    share/mime/packages/velmora.xml)
foreach(size 16 24 32 48 64 96 128 256)
    list(APPEND expected share/icons/hicolor/${size}x${size}/apps/velmora.png)
endforeach()
set(python_files __init__.py __init__.pyi py.typed _version.py)
if(PYTHON_VERSION)
    foreach(f IN LISTS python_files)
        list(APPEND expected lib/python${PYTHON_VERSION}/dist-packages/velmora/${f})
    endforeach()
endif()
foreach(f IN LISTS expected)
    if(NOT EXISTS "${PREFIX}/${f}")
        message(FATAL_ERROR "not installed: ${f}")
    endif()
endforeach()
file(READ "${PREFIX}/share/applications/velmora.desktop" desktop)
foreach(line "Exec=velmora %f" "Icon=velmora" "Type=Application"
        "MimeType=model/obj;model/stl;model/x-ply;model/x-off;")
    string(FIND "${desktop}" "${line}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "velmora.desktop lacks ${line}")
    endif()
endforeach()
if(PYTHON_VERSION)
    file(REMOVE_RECURSE "${PREFIX}")
    execute_process(COMMAND "${CMAKE_COMMAND}" -E env DESTDIR=${PREFIX}
        "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix /usr
        RESULT_VARIABLE result OUTPUT_QUIET)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "cmake --install --prefix /usr failed: ${result}")
    endif()
    foreach(f IN LISTS python_files)
        if(NOT EXISTS "${PREFIX}/usr/lib/python3/dist-packages/velmora/${f}")
            message(FATAL_ERROR "not installed for the prefix /usr: "
                                "lib/python3/dist-packages/velmora/${f}")
        endif()
    endforeach()
endif()
file(REMOVE_RECURSE "${PREFIX}")
