# `cpack -G DEB` in a build directory: velmora_<version>_<arch>.deb with everything
# `cmake --install` puts under /usr (viewer, velmora-cli, shaders, the Python package for
# Debian's python3, the launcher, icons and MIME types). Its Depends are worked out by
# dpkg-shlibdeps from the libraries the programs and the module really link.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velmora)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "polygon mesh curvature viewer, command-line tool and Python module")
set(CPACK_PACKAGE_DESCRIPTION
    "Velmora reads OBJ, PLY, STL, OFF and its own .nurbs surface files, estimates Gaussian, mean and principal curvatures at every vertex and shows them in an OpenGL viewer. velmora-cli computes, exports and renders the same without a display; the Python module velmora gives meshes, curvatures and pictures as NumPy arrays.")
set(CPACK_PACKAGE_CONTACT "Velmora maintainers <maintainers@velmora.invalid>")
# Installed below DESTDIR with the prefix /usr itself, whatever the build was configured with:
# the install scripts see /usr (the Python package's folder depends on it).
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Not linked, so dpkg-shlibdeps cannot see them: the module's interpreter and NumPy, the
# legend font. Recommended (apt installs them by default), so the programs alone stay lean.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "python3, python3-numpy, fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "zenity")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
